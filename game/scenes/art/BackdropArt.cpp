#include "game/scenes/art/BackdropArt.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"

namespace qm {

namespace {

struct Theme {
  const char* name;
  glm::vec3 top, bottom, pattern;
  int kind;  // 0 dots, 1 diagonal stripes, 2 little stars
};

std::shared_ptr<Texture> Paint(const Theme& t) {
  const int w = 128, h = 224;
  std::vector<uint8_t> px;
  px.reserve(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float v = float(y) / float(h - 1);  // 0 at the top row
      glm::vec3 c = glm::mix(t.top, t.bottom, v * v * (3 - 2 * v));
      float a = 0;
      if (t.kind == 0) {
        const float cx = float((x + (y / 16 % 2) * 8) % 16) - 8, cy = float(y % 16) - 8;
        a = 1.0f - glm::smoothstep(2.0f, 3.2f, std::sqrt(cx * cx + cy * cy));
      } else if (t.kind == 1) {
        const int d = (x + y) % 24;
        a = d < 8 ? 1.0f : 0.0f;
      } else {
        const float cx = float((x + (y / 28 % 2) * 14) % 28) - 14, cy = float(y % 28) - 14;
        const float s = std::sqrt(std::abs(cx)) + std::sqrt(std::abs(cy));
        a = 1.0f - glm::smoothstep(2.0f, 2.8f, s);
      }
      c = glm::mix(c, t.pattern, a * 0.35f);
      for (float ch : {c.r, c.g, c.b}) px.push_back(uint8_t(glm::clamp(ch, 0.0f, 1.0f) * 255.0f + 0.5f));
      px.push_back(255);
    }
  }
  auto tex = std::make_shared<Texture>(w, h, std::move(px));
  tex->SetName(t.name);
  return tex;
}

}  // namespace

std::vector<std::shared_ptr<Material>> BackdropArt::ThemeMaterials() {
  static const std::vector<std::shared_ptr<Material>> themes = [] {
    const Theme list[3] = {
        {"WarmStore", {1.0f, 0.93f, 0.80f}, {0.98f, 0.78f, 0.66f}, {1.0f, 1.0f, 0.95f}, 0},
        {"CoolMint", {0.80f, 0.96f, 0.93f}, {0.62f, 0.86f, 0.90f}, {1.0f, 1.0f, 1.0f}, 1},
        {"Evening", {0.78f, 0.76f, 0.98f}, {0.99f, 0.76f, 0.80f}, {1.0f, 0.97f, 0.85f}, 2},
    };
    std::vector<std::shared_ptr<Material>> out;
    for (const Theme& t : list) {
      auto m = Material::Make(t.name, {1, 1, 1, 1}, "backdrop");
      m->texture = Paint(t);
      out.push_back(m);
    }
    return out;
  }();
  return themes;
}

std::shared_ptr<const Mesh> BackdropArt::BackdropMesh() {
  static const std::shared_ptr<const Mesh> mesh =
      std::make_shared<const Mesh>(MeshBuilder::Quad({12.0f, 21.0f}, {1, 1, 1, 1}));
  return mesh;
}

}  // namespace qm
