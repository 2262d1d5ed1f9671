#include "game/scenes/art/EffectsArt.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/scenes/art/ArtParts.h"

namespace qm {

namespace {

glm::mat4 T(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }

// The "?" as three flat pieces: the hook (a thick arc), the stem and the dot.
Mesh QuestionMarkMesh(const glm::vec4& c, float depth, float grow) {
  Mesh m;
  // grow thickens the stroke on both sides: the outer radius grows and the inner one shrinks. A
  // grow of 0.05 takes the radii from 0.3 and 0.14 to 0.35 and 0.09, which makes the rim stand out
  // all round. It has to stay under 0.14, or the inner radius is used up.
  const float ro = 0.3f + grow, ri = 0.14f - grow;
  std::vector<glm::vec2> hook;
  const int steps = 16;
  // From the left end, over the top, round to the right and down towards the stem.
  const float a0 = 3.3f, a1 = -1.35f;
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * float(i) / float(steps);
    hook.push_back({ro * std::cos(a), 0.58f + ro * std::sin(a)});
  }
  // Goes back along the inner arc in the opposite direction, so the two arcs form one closed
  // outline that doesn't cross itself.
  for (int i = steps; i >= 0; --i) {
    const float a = a0 + (a1 - a0) * float(i) / float(steps);
    hook.push_back({ri * std::cos(a), 0.58f + ri * std::sin(a)});
  }
  m.Append(MeshBuilder::Extrude(hook, depth, c));
  m.Append(MeshBuilder::RoundedBox({0.16f + grow * 2, 0.24f + grow * 2, depth}, 0.05f, 2, c),
           T(0.03f, 0.2f, 0));
  // The cylinder's axis is upright, so a quarter turn about x points it at the viewer and the dot
  // shows as a disc.
  m.Append(MeshBuilder::Cylinder(0.1f + grow, depth, 20, c),
           glm::rotate(T(0.03f, -0.09f, 0), glm::radians(90.0f), glm::vec3(1, 0, 0)));
  return m;
}

}  // namespace

std::shared_ptr<Material> EffectsArt::GreenMat() {
  static std::shared_ptr<Material> mat = [] {
    auto m = Material::Make("greenMat", {1, 1, 1, 1}, "solid");
    // Soft green planks: two tones in bands, with a light seam between them.
    const int w = 8, h = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int band = (y / 8) % 2;
        const bool seam = y % 8 == 0;
        const glm::vec3 c = seam   ? glm::vec3(0.80f, 0.97f, 0.78f)
                            : band ? glm::vec3(0.47f, 0.84f, 0.52f)
                                   : glm::vec3(0.40f, 0.78f, 0.47f);
        for (float v : {c.r, c.g, c.b}) px.push_back(uint8_t(v * 255.0f + 0.5f));
        px.push_back(255);
      }
    }
    auto tex = std::make_shared<Texture>(w, h, std::move(px));
    tex->SetName("greenMat");
    m->texture = tex;
    m->emission = {0.1f, 0.25f, 0.1f, 0.35f};
    m->glossiness = 0.3f;
    m->shadeRim = 1.0f;  // a mystery good behind the front row keeps its outline as the others do
    return m;
  }();
  return mat;
}

void EffectsArt::BuildQuestionMark(Object& root) {
  static auto mesh = [] {
    Mesh m = QuestionMarkMesh({1.0f, 1.0f, 1.0f, 1}, 0.16f, 0.0f);
    // A purple rim behind it keeps it readable over pale goods and backdrops.
    m.Append(QuestionMarkMesh({0.52f, 0.28f, 0.86f, 1}, 0.1f, 0.05f), T(0, 0, 0.08f));
    // The last step while the mesh can still be changed; from here on it is shared as const.
    m.MarkChanged();
    return std::make_shared<const Mesh>(std::move(m));
  }();
  static auto mat = Material::Make("QuestionMark", {1, 1, 1, 1}, "unlit");
  ArtParts::Draw(root, mesh, mat);
}

ParticleSystem* EffectsArt::BuildMergeBurst(Object& root) {
  const std::vector<glm::vec4> bright = {{1.0f, 0.85f, 0.2f, 1},  {1.0f, 0.42f, 0.62f, 1},
                                         {0.35f, 0.85f, 1.0f, 1}, {0.55f, 0.95f, 0.4f, 1},
                                         {1.0f, 0.6f, 0.2f, 1},   {1.0f, 1.0f, 1.0f, 1}};
  auto* stars = root.AddComponent<ParticleSystem>();
  // The stars live at most 0.85 seconds, within this duration. The sparkles and the ring are set
  // to 0.6 and 0.4, so the stars' system is the one to wait for.
  stars->duration = kBurstSeconds;
  stars->burstCount = 18;
  stars->shape = "star";
  // Sized for a phone: the stars stand out a good's width around the match.
  stars->startSpeedMin = 4.5f;
  stars->startSpeedMax = 10.0f;
  stars->startSizeMin = 0.75f;
  stars->startSizeMax = 1.35f;
  stars->lifeMin = 0.5f;
  stars->lifeMax = 0.85f;
  stars->gravity = 7.0f;
  stars->endSize = 0.55f;
  stars->colors = bright;

  Object* sparkObject = ArtParts::Child(root, "Sparkles", {0, 0, 0});
  auto* sparks = sparkObject->AddComponent<ParticleSystem>();
  sparks->duration = 0.6f;
  sparks->burstCount = 26;
  sparks->shape = "spark";
  sparks->startSpeedMin = 2.0f;
  sparks->startSpeedMax = 6.0f;
  sparks->startSizeMin = 0.35f;
  sparks->startSizeMax = 0.7f;
  sparks->lifeMin = 0.3f;
  sparks->lifeMax = 0.6f;
  sparks->gravity = 3.0f;
  sparks->colors = bright;

  Object* ringObject = ArtParts::Child(root, "Ring", {0, 0, 0});
  auto* ring = ringObject->AddComponent<ParticleSystem>();
  ring->duration = 0.4f;
  ring->burstCount = 1;
  ring->shape = "ring";
  // With no speed and no gravity the single ring stays at the centre of the match; only its size
  // changes.
  ring->startSpeedMin = ring->startSpeedMax = 0.0f;
  ring->startSizeMin = ring->startSizeMax = 2.2f;
  ring->lifeMin = ring->lifeMax = 0.35f;
  ring->gravity = 0.0f;
  ring->endSize = 3.6f;
  ring->colors = {{1.0f, 0.95f, 0.7f, 0.9f}};
  return stars;
}

}  // namespace qm
