/*
 * Fills a DrawList straight from fixed numbers, with no scene or components behind it, so the same
 * assets and time give the same frame. The caller keeps one ShowcaseAssets, and BuildShowcase
 * points its draw items at those meshes instead of making new ones. UI items start in
 * ShowcasePanel; ShowcaseLabel turns one into text through TextLayout. Items are appended and
 * nothing is cleared, so a list used again must be emptied first.
 */
#pragma once
// A frame that looks like a level being played: backdrop, three rows of shelves with goods (front rows
// lit and casting shadows, the layer behind shaded), a match burst and the HUD. Used by the image tests
// and the render benchmark.
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/MeshBuilder.h"

namespace qm::test {

// The rectangle lies around the item's own origin and the transform's third column carries the
// position: a size of {190, 190} gives corners at -95 and 95 wherever the centre is.
inline UiDrawItem ShowcasePanel(glm::vec2 centre, glm::vec2 size, glm::vec4 color, float radius) {
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Panel;
  item.transform = glm::mat3(1.0f);
  item.transform[2] = glm::vec3(centre, 1.0f);
  item.rectMin = -size * 0.5f;
  item.rectMax = size * 0.5f;
  item.color = color;
  item.cornerRadius = radius;
  return item;
}

// Builds a square-cornered panel and changes its kind. The layout gets the rectangle's own size,
// so the anchor places the text within it.
inline UiDrawItem ShowcaseLabel(const std::string& text, glm::vec2 centre, glm::vec2 size, float fontSize,
                                glm::vec4 color, TextAnchor align = TextAnchor::MiddleCenter,
                                FontStyle font = FontStyle::Bold) {
  UiDrawItem item = ShowcasePanel(centre, size, color, 0);
  item.kind = UiDrawItem::Kind::Text;
  TextStyle style;
  style.fontSize = fontSize;
  style.align = align;
  style.font = font;
  TextLayoutResult laid = TextLayout::Build(text, style, size);
  item.glyphs = std::move(laid.quads);
  item.fontSize = laid.fontSize;
  return item;
}

// Items that show the same shape share its mesh. StillLayerTest finds the shelves by comparing
// mesh pointers, which works only with the same ShowcaseAssets the list was built from.
struct ShowcaseAssets {
  std::shared_ptr<Mesh> backdrop = std::make_shared<Mesh>(
      MeshBuilder::GradientQuad({40, 60}, {0.56f, 0.80f, 0.98f, 1}, {0.95f, 0.78f, 0.90f, 1}));
  std::shared_ptr<Mesh> shelf =
      std::make_shared<Mesh>(MeshBuilder::RoundedBox({3.0f, 0.22f, 1.3f}, 0.08f, 3));
  std::shared_ptr<Mesh> shelfBack =
      std::make_shared<Mesh>(MeshBuilder::RoundedBox({3.0f, 1.9f, 0.12f}, 0.05f, 2));
  std::shared_ptr<Mesh> can = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.32f, 0.95f, 24));
  std::shared_ptr<Mesh> ball = std::make_shared<Mesh>(MeshBuilder::Sphere(0.4f, 16, 24));
  std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(MeshBuilder::RoundedBox({0.7f, 0.8f, 0.6f}, 0.12f, 3));
  std::shared_ptr<Mesh> bottle = std::make_shared<Mesh>(MeshBuilder::Capsule(0.26f, 1.05f, 8, 20));
  std::shared_ptr<Mesh> donut = std::make_shared<Mesh>(MeshBuilder::Torus(0.28f, 0.14f, 28, 12));
  std::shared_ptr<Mesh> cone = std::make_shared<Mesh>(MeshBuilder::Cone(0.36f, 0.9f, 24));
  std::shared_ptr<Mesh> star =
      std::make_shared<Mesh>(MeshBuilder::Extrude(MeshBuilder::StarOutline(5, 0.45f, 0.2f), 0.25f));
  std::shared_ptr<Mesh> jar = std::make_shared<Mesh>(MeshBuilder::Lathe({{0, -0.45f},
                                                                         {0.3f, -0.45f},
                                                                         {0.34f, -0.3f},
                                                                         {0.34f, 0.2f},
                                                                         {0.22f, 0.32f},
                                                                         {0.22f, 0.45f},
                                                                         {0, 0.45f}},
                                                                        24));
};

// Adds the level view (meshes and particles) and the HUD (about 20 UI items) to list.
inline void BuildShowcase(DrawList& list, const ShowcaseAssets& a, float time = 0.0f) {
  list.has3D = true;
  CameraView& cam = list.camera;
  cam.position = glm::vec3(0, 1.2f, 15.5f);
  cam.view = glm::lookAt(cam.position, glm::vec3(0, -0.4f, 0), glm::vec3(0, 1, 0));
  cam.projection = glm::perspective(glm::radians(40.0f), 9.0f / 16.0f, 0.1f, 100.0f);
  cam.clearColor = glm::vec4(0.56f, 0.80f, 0.98f, 1.0f);

  MeshDrawItem backdrop;
  backdrop.mesh = a.backdrop;
  // About 23.5 units from the camera the view is some 17 units high and 9.6 wide, so the 40 x 60
  // quad reaches past its edges.
  backdrop.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -8));
  backdrop.backdrop = true;
  // StillLayerTest expects the backdrop at index 0 and the first shelf board at index 1, so the
  // order of these pushes matters.
  list.meshes.push_back(backdrop);

  const glm::vec4 wood(0.96f, 0.74f, 0.50f, 1);
  const glm::vec4 woodBack(0.86f, 0.62f, 0.42f, 1);
  const std::shared_ptr<Mesh> goods[8] = {a.can, a.ball, a.cube, a.bottle, a.donut, a.cone, a.star, a.jar};
  const glm::vec4 colours[8] = {{0.95f, 0.30f, 0.33f, 1}, {1.0f, 0.62f, 0.18f, 1},  {0.27f, 0.55f, 0.96f, 1},
                                {0.35f, 0.82f, 0.45f, 1}, {0.98f, 0.50f, 0.75f, 1}, {0.62f, 0.42f, 0.92f, 1},
                                {1.0f, 0.85f, 0.20f, 1},  {0.30f, 0.80f, 0.85f, 1}};
  // Height of a good's origin above the board's top, indexed by k like goods and colours. It is
  // tied to the mesh sizes: the can is 0.95 high and lifted by half, 0.475; the ball by its
  // radius, 0.4.
  const float lift[8] = {0.475f, 0.40f, 0.40f, 0.525f, 0.14f, 0.45f, 0.45f, 0.45f};
  int kind = 0;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 2; ++col) {
      const glm::vec3 base(col == 0 ? -1.65f : 1.65f, 3.6f - row * 2.6f, 0);
      MeshDrawItem shelf;
      shelf.mesh = a.shelf;
      shelf.world = glm::translate(glm::mat4(1.0f), base);
      shelf.color = wood;
      list.meshes.push_back(shelf);
      MeshDrawItem back;
      back.mesh = a.shelfBack;
      back.world = glm::translate(glm::mat4(1.0f), base + glm::vec3(0, 0.95f, -0.7f));
      back.color = woodBack;
      list.meshes.push_back(back);
      for (int spot = 0; spot < 3; ++spot) {
        // The count runs on over all 24 spots instead of restarting per shelf: the first shelf
        // gets kinds 0, 1, 2 and the third 6, 7, 0.
        const int k = (kind++) % 8;
        MeshDrawItem good;
        good.mesh = goods[k];
        glm::mat4 m =
            glm::translate(glm::mat4(1.0f), base + glm::vec3((spot - 1) * 0.95f, 0.11f + lift[k], 0.15f));
        // The tilt is multiplied in before the spin, so a vertex is spun about the mesh's own axis
        // first and the tilt stays put as time runs.
        if (k == 4) m = glm::rotate(m, glm::radians(70.0f), glm::vec3(1, 0, 0));
        // The three spots start at -15, 0 and 15 degrees, and time adds 20 degrees per unit.
        m = glm::rotate(m, glm::radians(15.0f * spot - 15.0f + time * 20.0f), glm::vec3(0, 1, 0));
        good.world = m;
        good.color = colours[k];
        good.castShadows = true;
        list.meshes.push_back(good);
        // The layer behind: shaded, no shadows.
        MeshDrawItem behind = good;
        // Multiplied from the left, the shift is in world space; from the right it would swing
        // round with the good's spin.
        behind.world = glm::translate(glm::mat4(1.0f), glm::vec3(0.2f, 0.12f, -0.45f)) * good.world;
        behind.color = glm::vec4(0.22f, 0.2f, 0.3f, 1);
        behind.castShadows = false;
        list.meshes.push_back(behind);
      }
    }
  }
  // A burst over the second shelf.
  for (int i = 0; i < 40; ++i) {
    // Steps of about 137.5 degrees with a slowly growing radius, 0.4 to 2.155, spread the
    // particles in a spiral instead of along spokes.
    const float ang = i * 2.39996f;
    const float r = 0.4f + 0.045f * i;
    ParticleDrawItem p;
    p.position = glm::vec3(1.65f + std::cos(ang) * r, 1.4f + std::sin(ang) * r, 1.0f);
    // Sizes repeat every 7, shapes every 3 and colours every 2, together every 42, so no two of
    // the 40 particles match in all three.
    p.size = 0.25f + 0.012f * (i % 7);
    p.rotation = ang;
    p.shape = i % 3 == 0   ? ParticleShape::Star
              : i % 3 == 1 ? ParticleShape::SoftCircle
                           : ParticleShape::Square;
    p.color = i % 2 ? glm::vec4(1.0f, 0.86f, 0.3f, 0.95f) : glm::vec4(1.0f, 0.5f, 0.7f, 0.9f);
    p.additive = i % 3 == 1;
    list.particles.push_back(p);
  }

  // HUD: top bar with level, timer and stars; combo badge; booster buttons at the bottom.
  const glm::vec4 white(1.0f), ink(0.22f, 0.18f, 0.36f, 1.0f);
  UiDrawItem bar = ShowcasePanel({540, 1800}, {1020, 170}, {1.0f, 1.0f, 1.0f, 0.92f}, 60);
  bar.borderWidth = 6;
  bar.borderColor = glm::vec4(0.55f, 0.45f, 0.95f, 1);
  // Made after the bar but pushed before it, since later items cover earlier ones.
  UiDrawItem barShadow = ShowcasePanel({540, 1788}, {1020, 170}, {0.2f, 0.1f, 0.4f, 0.25f}, 60);
  barShadow.softness = 14;
  list.ui.push_back(barShadow);
  list.ui.push_back(bar);
  list.ui.push_back(ShowcaseLabel("Level 12", {200, 1800}, {320, 100}, 62, ink));
  // A radius of half the height, 52 of 104, makes the ends fully round.
  UiDrawItem pill = ShowcasePanel({560, 1800}, {260, 104}, {0.98f, 0.42f, 0.45f, 1}, 52);
  list.ui.push_back(pill);
  UiDrawItem timer = ShowcaseLabel("01:25", {560, 1800}, {260, 104}, 64, white);
  timer.outlineWidth = 3;
  timer.outlineColor = glm::vec4(0.6f, 0.15f, 0.2f, 1);
  list.ui.push_back(timer);
  list.ui.push_back(ShowcasePanel({860, 1800}, {230, 100}, {1.0f, 0.86f, 0.35f, 1}, 50));
  // The three escaped bytes are U+2605 in UTF-8. The space also ends the last escape, which would
  // otherwise take in the digits.
  list.ui.push_back(ShowcaseLabel("\xE2\x98\x85 24", {860, 1800}, {230, 100}, 58, {0.55f, 0.32f, 0.05f, 1}));

  UiDrawItem badge = ShowcasePanel({540, 1560}, {420, 120}, {0.45f, 0.35f, 0.95f, 0.95f}, 60);
  list.ui.push_back(badge);
  UiDrawItem comboBar = ShowcasePanel({540, 1500}, {360, 26}, {1.0f, 0.8f, 0.25f, 1}, 13);
  comboBar.fillMethod = UiFillMethod::Horizontal;
  comboBar.fillAmount = 0.65f + 0.0f * time;
  // The dark track must go in before the fill of the same size, which then leaves its last 35
  // percent showing.
  list.ui.push_back(ShowcasePanel({540, 1500}, {360, 26}, {0.2f, 0.15f, 0.45f, 0.6f}, 13));
  list.ui.push_back(comboBar);
  UiDrawItem combo = ShowcaseLabel("Combo 3", {540, 1572}, {400, 100}, 70, white);
  combo.outlineWidth = 4;
  combo.outlineColor = glm::vec4(0.25f, 0.12f, 0.55f, 1);
  combo.shadowOffset = glm::vec2(0, -6);
  list.ui.push_back(combo);

  for (int i = 0; i < 2; ++i) {
    const glm::vec2 c(i == 0 ? 380.0f : 700.0f, 150.0f);
    list.ui.push_back(ShowcasePanel(c + glm::vec2(0, -10), {190, 190}, {0.2f, 0.1f, 0.4f, 0.3f}, 95));
    UiDrawItem button = ShowcasePanel(
        c, {190, 190}, i == 0 ? glm::vec4(1.0f, 0.6f, 0.25f, 1) : glm::vec4(0.3f, 0.72f, 1.0f, 1), 95);
    button.borderWidth = 8;
    button.borderColor = white;
    list.ui.push_back(button);
    UiDrawItem ring = ShowcasePanel(c, {150, 150}, {1, 1, 1, 0.45f}, 75);
    ring.fillMethod = UiFillMethod::Radial360;
    ring.fillAmount = i == 0 ? 1.0f : 0.4f;
    list.ui.push_back(ring);
    list.ui.push_back(ShowcaseLabel(i == 0 ? "H" : "F", c, {150, 150}, 80, white));
    list.ui.push_back(ShowcasePanel(c + glm::vec2(70, 70), {64, 64}, {0.95f, 0.25f, 0.3f, 1}, 32));
    list.ui.push_back(ShowcaseLabel(i == 0 ? "2" : "1", c + glm::vec2(70, 70), {64, 64}, 40, white));
  }
}

}  // namespace qm::test
