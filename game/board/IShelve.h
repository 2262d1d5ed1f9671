#pragma once
// Declared for shelves and implemented by none: the board works through Shelve itself.
namespace qm {

class Transform;

class IShelve {
 public:
  virtual ~IShelve() = default;
  virtual bool HasLayer() const = 0;
  virtual Transform* GetTransform() = 0;
};

}  // namespace qm
