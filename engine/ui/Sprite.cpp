/*
 * Keeps one program-wide map from name to shared, immutable sprite, which Register fills and Find
 * reads, giving null for an unknown name.
 */
#include "engine/ui/Sprite.h"

#include <unordered_map>

namespace qm {

namespace {
std::unordered_map<std::string, std::shared_ptr<const Sprite>>& Registry() {
  static std::unordered_map<std::string, std::shared_ptr<const Sprite>> r;
  return r;
}
}  // namespace

std::shared_ptr<const Sprite> Sprite::Register(const std::string& name, const glm::vec2& size,
                                               const glm::vec4& border) {
  auto s = std::make_shared<const Sprite>(Sprite{name, size, border});
  Registry()[name] = s;  // re-registering replaces; images holding the old one keep it
  return s;
}

std::shared_ptr<const Sprite> Sprite::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

// Drops only the registry's references; sprites held elsewhere stay alive.
void Sprite::ClearRegistry() { Registry().clear(); }

}  // namespace qm
