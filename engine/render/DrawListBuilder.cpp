/*
 * Turns the live objects of one or more scenes into the plain items of a DrawList. Build clears
 * the list, takes the view from the first scene that yields a camera, and walks the object trees,
 * adding meshes and particles at once. Text labels and skeletons are gathered on the way and
 * converted after the walk, because they need the final camera; the UI is added last. Process-wide
 * slots can replace the camera choice and the UI step, and two process-wide switches control the
 * simpler meshes for small or front-facing objects. Those meshes are made on demand and kept in
 * their MeshRenderer.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonBehaviour.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonEffect2D.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiDrawCollector.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace qm {

namespace {

// A static inside a function is built on first use, so a source can be set even during static
// initialisation. An empty slot means the built-in behaviour.
DrawListBuilder::CameraSource& CameraSourceSlot() {
  static DrawListBuilder::CameraSource source;
  return source;
}
DrawListBuilder::UiSource& UiSourceSlot() {
  static DrawListBuilder::UiSource source;
  return source;
}

// DejaVu's capital height as a share of the em, to size world labels by their capitals.
constexpr float kCapHeightEm = 0.729f;

// Unknown names fall back to a soft circle. "spark" is that same circle with additive blending;
// additive is written on each path, so the caller's old value does not matter.
ParticleShape ShapeOf(const std::string& name, bool& additive) {
  additive = false;
  if (name == "star") return ParticleShape::Star;
  if (name == "confetti") return ParticleShape::Square;
  if (name == "ring") return ParticleShape::Ring;
  if (name == "spark") additive = true;
  return ParticleShape::SoftCircle;
}

// The second switch has no effect while the first is off, because the front mesh is considered
// after the distance test.
bool g_levelsOfDetail = true;
bool g_frontMeshes = true;

// The far (or front) mesh when the renderer has one and its mesh is small in the view. opaque: the
// item's faces turned away are culled, so a mesh without them looks the same.
const std::shared_ptr<const Mesh>& MeshAtDistance(const MeshRenderer& r, const glm::mat4& world, bool opaque,
                                                  const DrawList& out) {
  // Without has3D the list's camera is not set yet, so there is no distance to judge by and the
  // full mesh stays. The caller has already made sure that r.mesh is not null.
  if ((!r.farMesh && !r.makeFarMesh) || r.farBelowScreenShare <= 0.0f || !out.has3D ||
      !DrawListBuilder::LevelsOfDetail())
    return r.mesh;
  const Bounds& b = r.mesh->GetBounds();
  const glm::vec3 centre = glm::vec3(world * glm::vec4(b.Center(), 1.0f));
  // The largest axis scale keeps the bounding sphere around the mesh under uneven scaling.
  const float scale = std::max(
      {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
  const float radius = glm::length(b.Size()) * 0.5f * scale;
  // The camera looks along -z in view space, so the sign is turned to make depth positive in front
  // of it.
  const float depth = -(out.camera.view * glm::vec4(centre, 1.0f)).z;
  // The camera is inside the sphere or the mesh is behind it. This also keeps the division below
  // away from zero.
  if (depth <= radius) return r.mesh;
  // projection[1][1] is 1 / tan(fov / 2): the diameter's share of the view's height.
  const float share = radius * out.camera.projection[1][1] / depth;
  // With a 60 degree field of view (factor 1.732), a radius of 0.5 at depth 10 gives a share of
  // about 0.087. A threshold of 0.1 would then pick a simpler mesh, one of 0.05 the full mesh.
  if (share >= r.farBelowScreenShare) return r.mesh;
  if (opaque && (r.frontMesh || r.makeFrontMesh) && r.frontWithinDegrees > 0.0f && g_frontMeshes &&
      !r.mesh->doubleSided) {
    // The camera's direction in the mesh's own space: within the cone around its front (-z)?
    const glm::vec3 toCamera = glm::inverse(glm::mat3(world)) * (out.camera.position - centre);
    const float len = glm::length(toCamera);
    // Compares the cosine of the angle between -z and the camera's direction, multiplied through
    // by len to save a division. At a limit of 40 degrees the cosine must be at least 0.766; a
    // camera straight ahead gives 1.
    if (len > 0.0f && -toCamera.z >= len * std::cos(glm::radians(r.frontWithinDegrees))) {
      // Made when first needed and then reused. If the maker returns null, the choice falls
      // through to the far mesh, and the maker is asked again next time.
      if (!r.frontMesh) r.frontMesh = r.makeFrontMesh();
      if (r.frontMesh) return r.frontMesh;
    }
  }
  if (!r.farMesh && r.makeFarMesh) r.farMesh = r.makeFarMesh();
  return r.farMesh ? r.farMesh : r.mesh;
}

void AddMeshRenderer(const MeshRenderer& r, DrawList& out) {
  if (!r.mesh || r.mesh->indices.empty()) return;
  MeshDrawItem item;
  item.world = r.transform()->localToWorldMatrix();
  item.castShadows = r.shadowCastingMode == ShadowCastingMode::On;
  item.receiveShadows = r.receiveShadows;
  item.staticBatch = r.staticBatching;
  item.source = &r;
  if (const Material* m = r.sharedMaterial().get()) {
    item.color = m->color;
    // The emission's alpha is its strength, multiplied in because the item carries no separate
    // one.
    item.emission = glm::vec3(m->emission) * m->emission.a;
    // A glossiness of 0.35 is the neutral value and gives 1; 0.7 gives 2. Glass triples the result
    // below.
    item.gloss = m->glossiness / 0.35f;
    item.shadeRim = m->shadeRim;
    item.texture = m->texture;
    if (m->shading == "backdrop") {
      item.backdrop = true;
      item.castShadows = false;
    } else if (m->shading == "unlit") {
      item.unlit = true;
    } else if (m->shading == "solid") {
      item.vertexColors = false;
    } else if (m->shading == "glass") {
      // The cap can lower alpha but not raise it. It also keeps glass under the opaque limit
      // below, so glass does not get a front mesh, whose missing back faces would show.
      item.color.a = std::min(item.color.a, 0.45f);
      item.gloss *= 3.0f;
      item.castShadows = false;
    }
  }
  // Tested after the shading rules and before the mesh is chosen, so an invisible item does not
  // cause a simpler mesh to be built.
  if (item.color.a <= 0.0f) return;
  // The renderer draws opaque meshes with their far sides culled; see-through ones show them.
  const bool opaque = !item.backdrop && item.color.a >= 0.999f;
  item.mesh = MeshAtDistance(r, item.world, opaque, out);
  out.meshes.push_back(std::move(item));
}

void AddParticles(const ParticleSystem& ps, DrawList& out) {
  bool additive = false;
  const ParticleShape shape = ShapeOf(ps.shape, additive);
  for (const ParticleSystem::Particle& p : ps.particles()) {
    ParticleDrawItem d;
    d.position = p.position;
    d.size = ps.SizeOf(p);
    // The angle comes from age rather than being accumulated: a spin of 2 radians a second at age
    // 0.5 gives 1 radian.
    d.rotation = p.spin * p.age;
    d.color = ps.ColorOf(p);
    d.shape = shape;
    d.additive = additive;
    if (d.size > 0.0f && d.color.a > 0.0f) out.particles.push_back(d);
  }
}

// A world label becomes a canvas text at its projected point, sized by its capitals at that depth.
void AddWorldLabel(const TextMesh& label, const CameraView& cam, std::vector<UiDrawItem>& out) {
  if (label.text.empty() || label.color.a <= 0.0f) return;
  const Transform& tr = *label.transform();
  const glm::vec3 p = tr.position();
  const glm::mat4 viewProj = cam.projection * cam.view;
  const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
  // A w near zero or below would make the division by it blow up or mirror the point onto the
  // screen.
  if (clip.w <= 1e-4f) return;  // behind the camera
  const glm::mat4& v = cam.view;
  // The view matrix's second row is the camera's up direction in world space; glm indexes the
  // column first.
  const glm::vec3 camUp(v[0][1], v[1][1], v[2][1]);
  const float worldCap = label.characterSize * std::abs(tr.lossyScale().y);
  const glm::vec4 clipTop = viewProj * glm::vec4(p + camUp * worldCap, 1.0f);
  if (clipTop.w <= 1e-4f) return;
  const glm::vec2 canvas(Letterbox::kReferenceWidth, Letterbox::kReferenceHeight);
  // Maps -1..1 to 0..1 and then to canvas units, so a point in the middle of the view lands on the
  // middle of the reference canvas.
  const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * canvas;
  const glm::vec2 top = (glm::vec2(clipTop) / clipTop.w * 0.5f + 0.5f) * canvas;
  const float capCanvas = glm::length(top - at);
  // Labels with capitals under half a canvas unit are dropped before the costlier text layout.
  if (capCanvas < 0.5f) return;
  TextStyle style;
  // Capitals 72.9 units high need a font size of 100.
  style.fontSize = capCanvas / kCapHeightEm;
  style.font = label.bold ? FontStyle::Bold : FontStyle::Regular;
  style.align = label.anchor;
  style.wrap = false;
  const glm::vec2 size = TextLayout::Measure(label.text, style);
  // The anchor names the point of the text block that sits on the object.
  const int col = int(style.align) % 3, row = int(style.align) / 3;
  // The alignment counts row by row from the top left: 0 gives (0, 1), the top-left corner, and 4
  // gives (0.5, 0.5), the centre.
  const glm::vec2 anchor(col * 0.5f, 1.0f - row * 0.5f);
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Text;
  // Position alone goes into the transform, so the text stays upright whichever way its object is
  // turned.
  item.transform[2] = glm::vec3(at, 1.0f);
  item.rectMin = -anchor * size;
  item.rectMax = item.rectMin + size;
  TextLayoutResult laid = TextLayout::Build(label.text, style, size);
  item.glyphs = std::move(laid.quads);
  item.fontSize = laid.fontSize;
  item.color = label.color;
  item.outlineColor = label.outlineColor;
  // The label gives its outline as a share of the capital height, so it shrinks with distance like
  // the letters.
  item.outlineWidth = label.outlineWidth * capCanvas;
  out.push_back(std::move(item));
}

ParticleShape ShapeOf(EffectShape::Form form) {
  switch (form) {
    case EffectShape::Form::Disc:
      return ParticleShape::Disc;
    case EffectShape::Form::Ring:
      return ParticleShape::Ring;
    case EffectShape::Form::Sparkle:
      return ParticleShape::Star;
    case EffectShape::Form::Piece:
    case EffectShape::Form::Bar:  // a camera-facing quad has one size: a square stands for a bar
      return ParticleShape::Square;
  }
  return ParticleShape::Disc;
}

// A skeleton on the board: its effect's shapes as camera-facing particles around its origin.
void AddWorldSkeleton(const SkeletonBehaviour& skeleton, const CameraView& cam, DrawList& out) {
  std::vector<EffectShape> shapes;
  SkeletonEffect2D::OfSkeleton(skeleton, 1.0f, shapes);
  if (shapes.empty()) return;
  const Transform& tr = *skeleton.transform();
  const glm::vec3 origin = tr.position();
  const float scale = std::abs(tr.lossyScale().x);
  const glm::mat4& v = cam.view;
  // The first two rows of the view matrix are the camera's right and up in world space. Offsets
  // along them keep the effect flat towards the viewer.
  const glm::vec3 right(v[0][0], v[1][0], v[2][0]), up(v[0][1], v[1][1], v[2][1]);
  for (const EffectShape& s : shapes) {
    ParticleDrawItem d;
    d.position = origin + (right * s.offset.x + up * s.offset.y) * scale;
    d.size = s.size * scale;
    d.rotation = s.rotation;
    d.color = s.color;
    d.shape = ShapeOf(s.form);
    if (d.size > 0.0f) out.particles.push_back(d);
  }
}

void Walk(const Object& o, DrawList& out, std::vector<const TextMesh*>* labels,
          std::vector<const SkeletonBehaviour*>* skeletons) {
  // Returning here drops the whole subtree, so the children of an inactive or dying object are not
  // visited.
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  if (o.GetComponent<Canvas>()) return;  // a UI tree: the canvas walk draws it
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
      AddMeshRenderer(*r, out);
    } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
      AddParticles(*ps, out);
    } else if (const auto* t = dynamic_cast<const TextMesh*>(c.get())) {
      // Callers that pass null for these lists get no labels or skeletons.
      if (labels) labels->push_back(t);
    } else if (const auto* sk = dynamic_cast<const SkeletonBehaviour*>(c.get())) {
      if (skeletons && !sk->isCanvas()) skeletons->push_back(sk);
    }
  }
  for (const Transform* child : o.transform().children()) Walk(*child->gameObject(), out, labels, skeletons);
}

}  // namespace

// Passing an empty function brings back DefaultCamera; for the UI source it brings back
// UiDrawCollector.
void DrawListBuilder::SetCameraSource(CameraSource source) { CameraSourceSlot() = std::move(source); }
void DrawListBuilder::SetUiSource(UiSource source) { UiSourceSlot() = std::move(source); }

bool DrawListBuilder::DefaultCamera(const Scene& scene, float aspect, CameraView& out) {
  (void)aspect;  // the camera projects with the Screen's aspect, which is the letterboxed view's
  // The scene's main camera: tagged "MainCamera" first, else its first active camera.
  const Camera* chosen = nullptr;
  for (const Camera* c : Camera::allCameras()) {
    // The camera list is shared by all scenes, so cameras of other scenes have to be filtered out.
    if (!c->gameObject() || c->scene() != &scene || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag(Camera::kMainCameraTag)) {
      chosen = c;
      break;
    }
    if (!chosen) chosen = c;
  }
  // On failure out is left as it was.
  if (!chosen) return false;
  out.position = chosen->transform()->position();
  out.view = chosen->worldToCameraMatrix();
  out.projection = chosen->projectionMatrix();
  out.clearColor = chosen->backgroundColor;
  return true;
}

// Adds to the list without clearing it. A caller who wants meshes chosen by distance must set
// has3D and the camera first.
void DrawListBuilder::AddObjects(const Object& root, DrawList& out) { Walk(root, out, nullptr, nullptr); }

void DrawListBuilder::Build(const Scene& scene, DrawList& out) {
  Build(std::vector<const Scene*>{&scene}, out);
}

void DrawListBuilder::Build(const std::vector<const Scene*>& scenes, DrawList& out) {
  out.Clear();
  std::vector<const TextMesh*> labels;
  std::vector<const SkeletonBehaviour*> skeletons;
  const float aspect = ScreenAspect();
  for (const Scene* scene : scenes) {
    if (!scene) continue;
    CameraView cam;
    const CameraSource& source = CameraSourceSlot();
    const bool hasCamera = source ? source(*scene, aspect, cam) : DefaultCamera(*scene, aspect, cam);
    // Scenes walked before a camera is found still add their objects, with full meshes, since
    // there is no view to measure them in.
    if (hasCamera && !out.has3D) {
      // The first scene with a camera draws the 3D view; additive scenes add their objects to it.
      out.has3D = true;
      out.camera = cam;
    }
    for (const Object* root : scene->roots()) Walk(*root, out, &labels, &skeletons);
  }
  // Waiting until all scenes are walked lets labels from an earlier scene use a camera found in a
  // later one. Labels enter out.ui before the UI step, so items appended there draw over them.
  if (out.has3D) {
    for (const TextMesh* label : labels) AddWorldLabel(*label, out.camera, out.ui);
    for (const SkeletonBehaviour* sk : skeletons) AddWorldSkeleton(*sk, out.camera, out);
  } else {
    // No scene had a camera, so the gathered 3D items have no view to be drawn in.
    out.meshes.clear();
    out.particles.clear();
  }
  // A custom source is called once per scene, in the given order; the built-in collector receives
  // the whole list, null entries included.
  if (const UiSource& ui = UiSourceSlot()) {
    for (const Scene* scene : scenes) {
      if (scene) ui(*scene, out);
    }
  } else {
    UiDrawCollector::Collect(scenes, out);
  }
}

// Both switches hold for the whole process and take effect at the next walk. Simpler meshes
// already made stay with their renderers.
void DrawListBuilder::SetLevelsOfDetail(bool on) { g_levelsOfDetail = on; }
bool DrawListBuilder::LevelsOfDetail() { return g_levelsOfDetail; }
void DrawListBuilder::SetFrontMeshes(bool on) { g_frontMeshes = on; }
bool DrawListBuilder::FrontMeshes() { return g_frontMeshes; }

}  // namespace qm
