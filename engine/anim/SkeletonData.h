#pragma once
// What a skeleton can play: named animations, each with a length, whether it loops by default, and
// the effect the renderer draws for it (our stand-in for bones and attachments: a kind tag such as
// "pulse", "spin", "burst" or "open", a tint and free parameters the renderer interprets).
// Shared, read-only, between every skeleton made from it.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct SkeletonEffect {
  std::string kind;
  glm::vec4 color{1.0f};
  std::vector<float> params;
};

class SkeletonData {
 public:
  struct Animation {
    std::string name;
    float duration = 0;  // seconds; 0 completes at once
    bool loop = false;   // the default when a caller does not say
    SkeletonEffect effect;
  };

  SkeletonData() = default;
  explicit SkeletonData(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  // What the skeleton shows in its setup pose (no animation applied).
  const SkeletonEffect& setupEffect() const { return _setupEffect; }
  void SetSetupEffect(SkeletonEffect e) { _setupEffect = std::move(e); }

  // Adds (or replaces, by name) an animation.
  SkeletonData& AddAnimation(std::string name, float duration, bool loop = false, SkeletonEffect effect = {});
  const Animation* FindAnimation(std::string_view name) const;
  const std::vector<Animation>& animations() const { return _animations; }

  // Reads {"name": ..., "setup": {effect}, "animations": [{"name", "duration", "loop", "effect":
  // {"kind", "color": [r, g, b, a], "params": [...]}}]}. On a fault returns null and says what and
  // where in `error` (source names the file).
  static std::shared_ptr<SkeletonData> FromJson(std::string_view text, std::string_view source,
                                                std::string* error);

 private:
  std::string _name;
  SkeletonEffect _setupEffect;
  std::vector<Animation> _animations;
};

}  // namespace qm
