/*
 * Builds a shelf's lock cover as a tree of objects: a glass pane with hidden shards, two crossed
 * chains, a padlock and a counter label. Each breakable part pairs a SkeletonAnimation, which
 * holds the time of the break, with a LockBreakAnimator, which moves the listed pieces by it.
 * BuildLockCover creates the parts, hands their animations and the label to the Shelve, and
 * returns the lock switched off. Skeleton data, chain meshes and materials sit in function
 * statics, so locks built later share them. Smaller z is nearer the viewer throughout.
 */
#include "game/scenes/art/LockArt.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "game/board/ShelfGlass.h"
#include "game/board/Shelve.h"
#include "game/scenes/art/ArtParts.h"
#include "game/scenes/art/LockBreakAnimator.h"

namespace qm {

namespace {

glm::mat4 T(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }
// Rx(90) turns the y axis onto z, which makes a cylinder built along y show its round face to the
// viewer.
glm::mat4 Rx(float deg) { return glm::rotate(glm::mat4(1.0f), glm::radians(deg), glm::vec3(1, 0, 0)); }

const glm::vec4 kSteel{0.66f, 0.70f, 0.80f, 1};
const glm::vec4 kGold{1.0f, 0.76f, 0.20f, 1};

// The cache is keyed by `part` alone, so the animation, seconds and effect of the first call for a
// part stay in force. A part that needs another length or effect needs its own name.
std::shared_ptr<const SkeletonData> PartData(const char* part, const char* animation, float seconds,
                                             const char* effect) {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  std::shared_ptr<const SkeletonData>& data = cache[part];
  if (!data) {
    auto d = std::make_shared<SkeletonData>(part);
    // The setup pose carries the effect "whole", so restoring that pose is what marks the part as
    // unbroken.
    d->SetSetupEffect({"whole", {1, 1, 1, 1}, {}});
    d->AddAnimation(animation, seconds, false, {effect, {1, 1, 1, 1}, {}});
    data = d;
  }
  return data;
}

// Half a chain: links from the middle outwards along +x (mirrored for the left half).
std::shared_ptr<const Mesh> ChainHalf(float length) {
  // The key is the length in hundredths: 2.56 gives 256, and lengths that truncate to the same
  // hundredth share one mesh.
  static std::map<int, std::shared_ptr<const Mesh>> cache;
  std::shared_ptr<const Mesh>& mesh = cache[int(length * 100)];
  if (!mesh) {
    Mesh m;
    const Mesh link = MeshBuilder::Torus(0.15f, 0.05f, 16, 8, kSteel);
    int i = 0;
    // Link centres start at 0.13 and step by 0.24, so a length of 2.56 gives 11 links, the last
    // centred at 2.53 and reaching a little past the length.
    for (float x = 0.13f; x < length; x += 0.24f, ++i) {
      // Links alternate: one faces the viewer, the next is seen edge-on.
      const glm::mat4 turn =
          i % 2 ? glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)) : glm::mat4(1.0f);
      m.Append(link, T(x, 0, 0) * Rx(90) * turn * glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.62f}));
    }
    m.MarkChanged();
    mesh = std::make_shared<const Mesh>(std::move(m));
  }
  return mesh;
}

// Both halves use the same mesh, the left one mirrored by a scale of -1 in x. The pieces fly in
// the chain's own tilted space, so the halves part along the chain and not along the shelf.
SkeletonAnimation* AddChain(Object& cover, const char* name, float angle, float length) {
  Object* chain = ArtParts::Child(cover, name, {0, 0, -0.15f});
  chain->transform().SetLocalEulerAngles({0, 0, angle});
  auto* anim = chain->AddComponent<SkeletonAnimation>(
      PartData("Chain", "animation", LockArt::kChainSeconds, "chainBreak"));
  auto* brk = chain->AddComponent<LockBreakAnimator>();
  brk->anim = anim;
  brk->animationName = "animation";
  static auto mat = [] {
    auto m = ArtParts::VertexColored("Chain", 0.9f);
    return m;
  }();
  for (int side : {-1, 1}) {
    Object* half = ArtParts::Child(*chain, side < 0 ? "Left" : "Right", {0, 0, 0});
    half->transform().SetLocalScale({float(side), 1, 1});
    ArtParts::Draw(*half, ChainHalf(length), mat, true);
    LockBreakAnimator::Piece p;
    p.object = half;
    // Repeats the mirroring, since the animator puts the piece back to its rest values; the
    // default scale of 1 would lay the left half over the right.
    p.restScale = {float(side), 1, 1};
    p.velocity = {side * 2.2f, 1.5f, -0.5f};
    p.spin = {0, 0, side * -80.0f};
    brk->pieces.push_back(p);
  }
  return anim;
}

// The box is 0.38 deep, so its front is at z = -0.19; the plate reaches -0.23 and stands out by
// 0.04.
Mesh PadlockBody() {
  Mesh m = MeshBuilder::RoundedBox({1.15f, 0.95f, 0.38f}, 0.16f, 4, kGold);
  // A plate for the counter, slightly proud of the front.
  m.Append(MeshBuilder::Cylinder(0.34f, 0.06f, 28, {1.0f, 0.93f, 0.72f, 1}), T(0, -0.02f, -0.2f) * Rx(90));
  m.Append(MeshBuilder::RoundedBox({1.2f, 0.12f, 0.42f}, 0.05f, 2, {0.93f, 0.60f, 0.12f, 1}), T(0, 0.36f, 0));
  m.MarkChanged();
  return m;
}

// Approximates the half ring with 12 straight cylinders of unit height, each scaled to its chord,
// and adds two straight legs below it.
Mesh Shackle() {
  Mesh m;
  const Mesh bead = MeshBuilder::Sphere(0.085f, 8, 10, kSteel);
  const Mesh link = MeshBuilder::Cylinder(0.085f, 1.0f, 10, kSteel);
  const float r = 0.33f;
  const int steps = 12;
  for (int i = 0; i < steps; ++i) {
    const float a = 3.14159265f * float(i) / float(steps), b = 3.14159265f * float(i + 1) / float(steps);
    const glm::vec2 p(r * std::cos(a), r * std::sin(a)), q(r * std::cos(b), r * std::sin(b));
    const glm::vec2 mid = (p + q) * 0.5f;
    // The cylinder runs along y, hence the 90 degrees taken off: the first chord heads at 97.5
    // degrees and so turns by 7.5.
    const float ang = glm::degrees(std::atan2(q.y - p.y, q.x - p.x)) - 90.0f;
    // The chord is about 0.086 long; the extra tenth makes neighbours overlap and closes the gaps
    // at the bends.
    m.Append(link, T(mid.x, mid.y + 0.22f, 0) *
                       glm::rotate(glm::mat4(1.0f), glm::radians(ang), glm::vec3(0, 0, 1)) *
                       glm::scale(glm::mat4(1.0f), {1, glm::length(q - p) * 1.1f, 1}));
  }
  // The legs run from y = -0.01 to 0.23 and so overlap the ends of the arc, which start at 0.22.
  for (float x : {-r, r}) m.Append(link, T(x, 0.11f, 0) * glm::scale(glm::mat4(1.0f), {1, 0.24f, 1}));
  m.Append(bead, T(0, 0, 0));
  m.MarkChanged();
  return m;
}

// Triangular shards covering the pane (x, y in the pane's plane).
std::vector<std::vector<glm::vec2>> ShardOutlines(const glm::vec2& size) {
  // Fans ten triangles from an off-centre hub to points running counter-clockwise round the rim,
  // the last joining back to the first. Some rim points are fixed numbers, so the order holds only
  // while the half width is above 0.4 and the half height above 0.3.
  const glm::vec2 h = size * 0.5f;
  const glm::vec2 c(0.15f, 0.1f);
  const std::vector<glm::vec2> rim = {{-h.x, -h.y}, {-0.4f, -h.y}, {h.x * 0.5f, -h.y}, {h.x, -h.y},
                                      {h.x, 0.2f},  {h.x, h.y},    {0.3f, h.y},        {-h.x * 0.6f, h.y},
                                      {-h.x, h.y},  {-h.x, -0.3f}};
  std::vector<std::vector<glm::vec2>> out;
  for (size_t i = 0; i < rim.size(); ++i) out.push_back({c, rim[i], rim[(i + 1) % rim.size()]});
  return out;
}

}  // namespace

Object* LockArt::BuildLockCover(Object& shelf, Shelve& sh, const glm::vec2& size, float centreY) {
  Object* lock = ArtParts::Child(shelf, "Lock", {0.0f, 0.0f, -1.2f});
  Object* cover = ArtParts::Child(*lock, "Cover", {0.0f, 0.0f, 0.0f});

  // The glass: its own touch target; the pane is a child so it can vanish while the shards fly.
  Object* glass = ArtParts::Child(*cover, "Glass", {0.0f, centreY, 0.0f});
  glass->AddComponent<BoxCollider>(glm::vec3(size.x, size.y, 0.2f));
  glass->AddComponent<ShelfGlass>()->shelf = &sh;
  auto* glassAnim =
      glass->AddComponent<SkeletonAnimation>(PartData("Glass", "animation", kShatterSeconds, "glassShatter"));
  auto* shatter = glass->AddComponent<LockBreakAnimator>();
  shatter->anim = glassAnim;
  shatter->animationName = "animation";
  shatter->gravity = 10.0f;
  static auto glassMat = [] {
    auto m = Material::Make("Glass", {0.80f, 0.93f, 1.0f, 0.42f}, "glass");
    m->glossiness = 0.9f;
    return m;
  }();
  static auto shineMat = Material::Make("GlassShine", {1.0f, 1.0f, 1.0f, 0.35f}, "unlit");
  Object* pane = ArtParts::Child(*glass, "Pane", {0, 0, 0});
  ArtParts::Draw(*pane, MeshBuilder::RoundedBox({size.x, size.y, 0.06f}, 0.03f, 2), glassMat);
  for (float x : {-1.2f, -0.75f}) {
    // The streaks are children of the pane, so they vanish with it, and at z = -0.05 they lie just
    // in front of its face at -0.03.
    Object* shine = ArtParts::Child(*pane, "Shine", {x, 0.25f, -0.05f});
    shine->transform().SetLocalEulerAngles({0, 0, -35});
    ArtParts::Draw(*shine, MeshBuilder::Quad({x < -1.0f ? 0.22f : 0.1f, size.y * 0.8f}), shineMat);
  }
  shatter->wholeParts.push_back(pane);
  int k = 0;
  for (const std::vector<glm::vec2>& outline : ShardOutlines(size)) {
    glm::vec2 mid(0.0f);
    for (const glm::vec2& p : outline) mid += p / 3.0f;
    std::vector<glm::vec2> local;
    // Points are taken relative to the shard's centroid, so it spins about its own middle; the
    // object's position, repeated as restPosition, puts it back in the pane.
    for (const glm::vec2& p : outline) local.push_back(p - mid);
    Object* shard = ArtParts::Child(*glass, "Shard", {mid.x, mid.y, 0});
    ArtParts::Draw(*shard, MeshBuilder::Extrude(local, 0.05f), glassMat);
    LockBreakAnimator::Piece p;
    p.object = shard;
    p.restPosition = {mid.x, mid.y, 0};
    // A shard centred on the origin has no direction to normalize, so it goes straight up.
    const glm::vec2 out = glm::length(mid) > 1e-3f ? glm::normalize(mid) : glm::vec2(0, 1);
    // Shards fly outwards with an added lift of 1.5 and towards the viewer at 2.0, 2.3 or 2.6 by
    // turns. For a 4.7 x 2.035 pane the first shard, at the lower left, starts at about (-2.8, 0,
    // -2).
    p.velocity = {out.x * 3.5f, out.y * 2.5f + 1.5f, -2.0f - 0.3f * float(k % 3)};
    p.spin = {60.0f * float(k % 3 - 1), 90.0f, 240.0f * (k % 2 ? 1.0f : -1.0f)};
    p.hiddenAtRest = true;
    shatter->pieces.push_back(p);
    // Hidden from the start, so the shards don't show through the pane before the animator first
    // runs.
    shard->SetActive(false);
    ++k;
  }

  // Two chains crossed over the front.
  const float reach = std::sqrt(size.x * size.x + size.y * size.y) * 0.5f;
  SkeletonAnimation* chain1 = AddChain(*cover, "Chain1", 28.0f, reach);
  SkeletonAnimation* chain2 = AddChain(*cover, "Chain2", -28.0f, reach);
  // Replaces the position AddChain gave, which knows nothing of centreY; the 0.1 between the
  // depths puts Chain2 in front at the crossing.
  chain1->transform()->SetLocalPosition({0, centreY, -0.15f});
  chain2->transform()->SetLocalPosition({0, centreY, -0.25f});

  // The padlock where the chains cross: the shackle pops open first, then the body drops.
  Object* padlock = ArtParts::Child(*cover, "Padlock", {0.0f, centreY - 0.1f, -0.45f});
  auto* lockAnim = padlock->AddComponent<SkeletonAnimation>(
      PartData("Padlock", "broken", kPadlockSeconds, "padlockBreak"));
  auto* open = padlock->AddComponent<LockBreakAnimator>();
  open->anim = lockAnim;
  open->animationName = "broken";
  static auto padMat = ArtParts::VertexColored("Padlock", 0.8f);
  Object* shackle = ArtParts::Child(*padlock, "Shackle", {0, 0.45f, 0.02f});
  ArtParts::Draw(*shackle, Shackle(), padMat, true);
  Object* body = ArtParts::Child(*padlock, "Body", {0, 0, 0});
  ArtParts::Draw(*body, PadlockBody(), padMat, true);
  LockBreakAnimator::Piece ps;
  ps.object = shackle;
  // Must match the position given to the shackle object above, or it would jump when the animator
  // puts it at rest. The body sits at the origin, which is the default.
  ps.restPosition = {0, 0.45f, 0.02f};
  ps.velocity = {0.9f, 3.2f, -0.6f};
  ps.spin = {0, 140.0f, -220.0f};
  open->pieces.push_back(ps);
  LockBreakAnimator::Piece pb;
  pb.object = body;
  pb.velocity = {-0.4f, 1.2f, -0.8f};
  pb.spin = {0, 0, 120.0f};
  // The delay is a share of the animation: 0.2 of 0.5 seconds holds the body back for 0.1 seconds.
  pb.delay = 0.2f;
  open->pieces.push_back(pb);

  // The matches-to-go counter, on the padlock's plate.
  Object* holder = ArtParts::Child(*lock, "LockCountHolder", {0.0f, centreY - 0.12f, -0.75f});
  holder->transform().SetLocalScale({1.8f, 1.8f, 1.0f});
  auto* count = ArtParts::Child(*holder, "LockCount", {0, 0, 0})->AddComponent<TextMesh>();
  count->characterSize = 0.2f;
  count->color = {0.55f, 0.30f, 0.05f, 1};
  count->outlineColor = {1.0f, 0.97f, 0.85f, 0.9f};
  count->outlineWidth = 0.1f;

  sh.lockObject(lock);
  sh.chain1Anim = chain1;
  sh.chain2Anim = chain2;
  sh.lockAnim = lockAnim;
  sh.glassAnim = glassAnim;
  sh.lockCountTM = count;
  // The cover starts hidden; a shelf that is to show as locked has to switch it on.
  lock->SetActive(false);
  return lock;
}

}  // namespace qm
