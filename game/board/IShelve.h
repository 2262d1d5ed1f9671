#pragma once
// Kept as declared; no operation uses it (the board calls Shelve::HasLayer and its transform).
namespace qm {

class Transform;

class IShelve {
 public:
  virtual ~IShelve() = default;
  virtual bool HasLayer() const = 0;
  virtual Transform* GetTransform() = 0;
};

}  // namespace qm
