/*
 * Turns the object trees under UI canvases into a flat list of draw items. Collect takes canvases
 * in sorted order and Walk descends each tree depth first, handing down a WalkState that holds the
 * accumulated transform and the clip rectangle. At an object, Walk passes its drawable components
 * to the Add functions, which append to the DrawList's ui vector, so the order of appending is the
 * stacking order and must be kept. Apart from that walk, GlyphLayout turns TextLayout's result
 * into the character mesh format that AddText reads, and it takes effect once InstallTextLayout
 * has registered it.
 */
#include "engine/render/UiDrawCollector.h"

#include <algorithm>
#include <unordered_set>

#include "engine/anim/SkeletonBehaviour.h"
#include "engine/render/Letterbox.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonEffect2D.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qm {

namespace {

// Copied at every level of the walk, so a clip or transform set for one branch reaches its
// descendants but not its siblings.
struct WalkState {
  glm::mat4 toCanvas{1.0f};                  // object space to the canvas's centred space
  glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};  // draw-space rectangle; off while max <= min
};

// Canvas space (centre origin) to the draw list's reference canvas (bottom-left origin).
glm::mat3 ToDrawSpace(const glm::mat4& m, const Canvas& canvas) {
  // Keeps a zero or negative reference resolution from causing a division by zero below.
  const glm::vec2 ref = glm::max(canvas.referenceResolution, glm::vec2(1.0f));
  // The width alone sets the scale and it is used on both axes, so shapes keep their proportions.
  // With ref (800, 600) and a scale of 2, the canvas corner (-400, -300) lands on (0, 0) and the
  // centre on (800, 600).
  const float s = Letterbox::kReferenceWidth / ref.x;
  glm::mat3 out(1.0f);
  // Only x and y of the axes and the translation survive. Depth is dropped, so an object's z has
  // no effect on where or in what order it is drawn, and a turn about x or y shows as a flattened
  // shape.
  out[0] = glm::vec3(glm::vec2(m[0]) * s, 0.0f);
  out[1] = glm::vec3(glm::vec2(m[1]) * s, 0.0f);
  out[2] = glm::vec3((glm::vec2(m[3]) + ref * 0.5f) * s, 1.0f);
  return out;
}

UiFillMethod FillOf(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Horizontal:
      return UiFillMethod::Horizontal;
    case Image::FillMethod::Vertical:
      return UiFillMethod::Vertical;
    case Image::FillMethod::Radial90:
      return UiFillMethod::Radial90;
    case Image::FillMethod::Radial180:
      return UiFillMethod::Radial180;
    case Image::FillMethod::Radial360:
      return UiFillMethod::Radial360;
  }
  // Reached when the value matches no case above.
  return UiFillMethod::None;
}

// Adds at most one item. An image without a sprite, or whose texture can't be found, is still
// added: it keeps the item's default kind and shows as a coloured shape with the image's corner
// radius.
void AddImage(const Image& image, const glm::mat3& xf, const glm::vec4& clip, DrawList& out) {
  const glm::vec4 color = image.effectiveColor();
  if (color.a <= 0.0f) return;
  const UiRect r = image.rectTransform()->rect();
  if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  UiDrawItem item;
  item.transform = xf;
  item.rectMin = r.min;
  item.rectMax = r.max();
  item.color = color;
  item.cornerRadius = image.cornerRadius;
  item.clip = clip;
  std::shared_ptr<const Texture> texture = image.sprite ? TextureLibrary::Find(image.sprite->name) : nullptr;
  if (texture && texture->Width() > 0) {
    item.kind = UiDrawItem::Kind::Image;
    item.texture = texture;
    // A sprite without a usable size falls back to the texture's pixel size, which also keeps the
    // divisions below away from zero.
    const glm::vec2 spriteSize = image.sprite->size.x > 0 && image.sprite->size.y > 0
                                     ? image.sprite->size
                                     : glm::vec2(float(texture->Width()), float(texture->Height()));
    if (image.type == Image::Type::Sliced && image.sprite->border != glm::vec4(0.0f)) {
      // Converts the border from sprite units to texels, and sliceScale converts back. A sprite
      // 100 wide on a texture 200 wide gives 2, so a border of 10 becomes 20 texels with a
      // sliceScale of 0.5. The width ratio serves both axes, which relies on the texture having
      // the sprite's proportions.
      const float texPerSprite = float(texture->Width()) / spriteSize.x;
      item.sliceBorder = image.sprite->border * texPerSprite;
      item.sliceScale = 1.0f / texPerSprite;
    }
    if (image.preserveAspect) {
      // Shrink one side so the picture keeps its shape, centred in the rect.
      const float aspect = spriteSize.x / spriteSize.y;
      glm::vec2 size = r.size;
      // A 200 by 100 rect with a square sprite has ratio 2 against aspect 1, so the width shrinks
      // to 100; a 100 by 200 rect takes the other branch and its height shrinks to 100. Empty
      // rects have already returned, so size.y is above zero.
      if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
      } else {
        size.y = size.x / aspect;
      }
      const glm::vec2 c = r.center();
      item.rectMin = c - size * 0.5f;
      item.rectMax = c + size * 0.5f;
    }
  }
  if (image.type == Image::Type::Filled) {
    item.fillMethod = FillOf(image.fillMethod);
    item.fillAmount = image.fillAmount();
    item.fillOrigin = image.fillOrigin;
    item.fillClockwise = image.fillClockwise;
  }
  out.ui.push_back(std::move(item));
}

// Adds one item for the whole text, with a quad for each laid-out character. Nothing is added when
// the text is transparent, empty or has no characters after layout.
void AddText(Text& text, const glm::mat3& xf, const glm::vec4& clip, DrawList& out) {
  const glm::vec4 color = text.effectiveColor();
  if (color.a <= 0.0f || text.text.empty()) return;
  const TextMeshInfo& info = text.textInfo();
  if (info.characters.empty()) return;
  const UiRect r = text.rectTransform()->rect();
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Text;
  item.transform = xf;
  item.rectMin = r.min;
  item.rectMax = r.max();
  item.color = color;
  item.clip = clip;
  item.fontSize = info.fontSize;
  // Recovers the fade applied on top of the text's own alpha, so the outline can fade along with
  // the fill. An effective alpha of 0.4 over an own alpha of 0.8 gives 0.5, which halves the
  // outline's alpha.
  const float groupAlpha = text.color.a > 0.0f ? color.a / text.color.a : 0.0f;
  if (text.outline && text.outlineWidth > 0.0f) {
    item.outlineWidth = text.outlineWidth;
    item.outlineColor = text.outlineColor;
    item.outlineColor.a *= groupAlpha;
  }
  if (text.shadow) {
    item.shadowOffset = text.shadowOffset;
    item.shadowColor = text.shadowColor;
  }
  item.glyphs.reserve(info.characters.size());
  for (const TextCharacter& c : info.characters) {
    GlyphQuad q;
    q.codepoint = c.codepoint;
    q.charIndex = c.charIndex;
    for (int k = 0; k < 4; ++k) {
      // Stored relative to the rect's lower corner: a vertex at (-40, -10) in a rect starting at
      // (-50, -20) becomes (10, 10).
      q.corners[k] = c.vertices[k] - r.min;
      q.texels[k] = c.uv[k];
      q.colors[k] = c.colors[k];
    }
    item.glyphs.push_back(q);
  }
  out.ui.push_back(std::move(item));
}

void AddParticles(const ParticleSystem& ps, const glm::mat4& worldToCanvas, const Canvas& canvas,
                  const glm::vec4& clip, DrawList& out) {
  // Looked up once, since the group alpha belongs to the system's object and is the same for all
  // its particles.
  const float alpha = CanvasGroup::EffectiveAlpha(ps.gameObject());
  // Particle positions go straight from world to canvas space below, so the transform here holds
  // just the canvas to draw space step. Using the object's own matrix as well would apply its
  // placement twice.
  const glm::mat3 xf = ToDrawSpace(glm::mat4(1.0f), canvas);
  for (const ParticleSystem::Particle& p : ps.particles()) {
    const float size = ps.SizeOf(p);
    glm::vec4 color = ps.ColorOf(p);
    color.a *= alpha;
    if (size <= 0.0f || color.a <= 0.0f) continue;
    // Only the position goes through worldToCanvas; the size is used directly in canvas units.
    const glm::vec2 at(worldToCanvas * glm::vec4(p.position, 1.0f));
    UiDrawItem item;
    item.transform = xf;
    item.rectMin = at - glm::vec2(size * 0.5f);
    item.rectMax = at + glm::vec2(size * 0.5f);
    item.color = color;
    // A radius of half the side turns the square into a disc. A particle of size 10 gets radius 5
    // and a soft edge of 2.
    item.cornerRadius = size * 0.5f;
    item.softness = size * 0.2f;
    item.clip = clip;
    out.ui.push_back(std::move(item));
  }
}

// A skeleton on a canvas: its effect's shapes as UI shapes in its rect, in draw order.
void AddCanvasSkeleton(const SkeletonBehaviour& skeleton, const glm::mat3& xf, const glm::vec4& clip,
                       DrawList& out) {
  const RectTransform* rt = skeleton.gameObject()->GetComponent<RectTransform>();
  const UiRect r = rt ? rt->rect() : UiRect{};
  std::vector<EffectShape> shapes;
  // The shorter side of the rect, so 200 for a 300 by 200 rect, or 100 when the rect is missing or
  // has an empty side.
  const float fallback = std::min(r.size.x, r.size.y) > 0 ? std::min(r.size.x, r.size.y) : 100.0f;
  SkeletonEffect2D::OfSkeleton(skeleton, fallback, shapes);
  const float groupAlpha = CanvasGroup::EffectiveAlpha(skeleton.gameObject());
  const glm::vec2 centre = r.center();
  for (const EffectShape& s : shapes) {
    if (s.size <= 0.0f) continue;
    glm::vec4 color = s.color;
    color.a *= groupAlpha;
    // Shape space: centred on the shape, turned by its rotation.
    const float c = std::cos(s.rotation), sn = std::sin(s.rotation);
    // Multiplied as xf * local, this turns the shape about its own centre first, then moves it to
    // its offset from the rect's centre, then applies the object's transform.
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(c, sn, 0);
    local[1] = glm::vec3(-sn, c, 0);
    local[2] = glm::vec3(centre + s.offset, 1);
    // Appends one rounded box centred on the shape's origin. The border colour is the faded shape
    // colour whatever fill is passed, which is what lets the ring have a clear fill and a visible
    // border.
    auto add = [&](glm::vec2 size, float radius, float softness, glm::vec4 fill, float border) {
      UiDrawItem item;
      item.transform = xf * local;
      item.rectMin = -size * 0.5f;
      item.rectMax = size * 0.5f;
      item.color = fill;
      item.cornerRadius = radius;
      item.softness = softness;
      item.borderWidth = border;
      item.borderColor = color;
      item.clip = clip;
      out.ui.push_back(std::move(item));
    };
    switch (s.form) {
      case EffectShape::Form::Disc:
        add(glm::vec2(s.size), s.size * 0.5f, s.size * 0.04f, color, 0.0f);
        break;
      case EffectShape::Form::Ring:
        // The fill has zero alpha, so just the border shows: a ring of size 100 gets a border 7
        // wide.
        add(glm::vec2(s.size), s.size * 0.5f, 0.0f, glm::vec4(glm::vec3(color), 0.0f), s.size * 0.07f);
        break;
      case EffectShape::Form::Sparkle:
        // Two thin crossed bars make the sparkle. At size 100 they are 100 by 16 and 16 by 100,
        // with a radius of 8 that rounds their ends fully.
        add(glm::vec2(s.size, s.size * 0.16f), s.size * 0.08f, s.size * 0.05f, color, 0.0f);
        add(glm::vec2(s.size * 0.16f, s.size), s.size * 0.08f, s.size * 0.05f, color, 0.0f);
        break;
      case EffectShape::Form::Piece:
        add(glm::vec2(s.size), s.size * 0.12f, 0.0f, color, 0.0f);
        break;
      case EffectShape::Form::Bar: {
        // Here size is the height and aspect stretches the width: size 10 with aspect 3 gives a 30
        // by 10 bar whose ends have radius 5.
        const glm::vec2 size(s.size * s.aspect, s.size);
        const float edge = std::min(size.x, size.y);
        add(size, edge * 0.5f, edge * 0.06f, color, 0.0f);
        break;
      }
    }
  }
}

void Walk(const Object& o, const WalkState& parent, const Canvas& canvas, const glm::mat4& worldToCanvas,
          DrawList& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  WalkState state = parent;
  state.toCanvas = parent.toCanvas * o.transform().localMatrix();
  // Discards the canvas object's own placement, so its children are measured from the canvas
  // itself. The comparison is by address: another Canvas further down the tree keeps its
  // accumulated transform.
  if (o.GetComponent<Canvas>() == &canvas)
    state.toCanvas = glm::mat4(1.0f);  // the root's space is canvas space
  const glm::mat3 xf = ToDrawSpace(state.toCanvas, canvas);
  if (const auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (const auto* rt = o.GetComponent<RectTransform>()) {
      const UiRect r = rt->rect();
      // The bounds start inverted so that the first corner sets both. All four corners are needed
      // because a rotated rect can have its extremes at any of them. The clip is therefore the
      // upright box around the mask: at scale 1, a 100 by 100 mask turned by 45 degrees clips to a
      // box about 141 wide.
      glm::vec2 lo(1e30f), hi(-1e30f);
      for (const glm::vec2& corner :
           {r.min, r.max(), glm::vec2(r.min.x, r.max().y), glm::vec2(r.max().x, r.min.y)}) {
        const glm::vec2 p(xf * glm::vec3(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      // Nested masks narrow the inherited clip. The test matters because the off value (0, 0, -1,
      // -1) would make any intersection empty.
      if (state.clip.z > state.clip.x) {
        lo = glm::max(lo, glm::vec2(state.clip));
        hi = glm::min(hi, glm::vec2(state.clip.z, state.clip.w));
      }
      // An empty result must not be stored: max <= min means clipping is off, so the subtree would
      // be drawn unclipped instead of hidden.
      if (hi.x <= lo.x || hi.y <= lo.y) return;  // masked away entirely
      // Set before the components are visited, so the mask clips graphics on its own object as
      // well as its descendants.
      state.clip = glm::vec4(lo, hi);
    }
  }
  // Components are drawn in the order they were attached. A disabled one is skipped, but the
  // object's children are still walked.
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<Image*>(c.get())) {
      AddImage(*image, xf, state.clip, out);
    } else if (auto* text = dynamic_cast<Text*>(c.get())) {
      AddText(*text, xf, state.clip, out);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
      AddParticles(*ps, worldToCanvas, canvas, state.clip, out);
    } else if (auto* sk = dynamic_cast<SkeletonBehaviour*>(c.get()); sk && sk->isCanvas()) {
      AddCanvasSkeleton(*sk, xf, state.clip, out);
    }
  }
  // Children come after the object's own graphics and so cover them.
  for (const Transform* child : o.transform().children())
    Walk(*child->gameObject(), state, canvas, worldToCanvas, out);
}

}  // namespace

void UiDrawCollector::Collect(const Scene& scene, DrawList& out) {
  Collect(std::vector<const Scene*>{&scene}, out);
}

void UiDrawCollector::Collect(const std::vector<const Scene*>& scenes, DrawList& out) {
  std::vector<Canvas*> canvases;
  Canvas::SortedForDrawing(canvases);
  for (const Canvas* canvas : canvases) {
    // Filtering after the sort keeps the relative order of canvases from different scenes.
    if (std::find(scenes.begin(), scenes.end(), canvas->scene()) == scenes.end()) continue;
    const Object& root = *canvas->gameObject();
    // Used for particles, whose positions are in world space. The root needs a non-zero scale on
    // each axis for the inverse to exist.
    const glm::mat4 worldToCanvas = glm::inverse(root.transform().localToWorldMatrix());
    Walk(root, WalkState{}, *canvas, worldToCanvas, out);
  }
}

// Fills out from scratch, so a reused TextMeshInfo keeps no characters from an earlier layout.
void UiDrawCollector::GlyphLayout(const Text& text, const glm::vec2& rectSize, TextMeshInfo& out) {
  out.Clear();
  TextStyle style;
  style.fontSize = text.fontSize;
  style.font = text.bold ? FontStyle::Bold : FontStyle::Regular;
  style.align = text.alignment;
  style.wrap = text.wrap;
  style.autoSize = text.autoSize;
  style.minSize = text.minSize;
  style.lineSpacing = text.lineSpacing;
  const TextLayoutResult laid = TextLayout::Build(text.text, style, rectSize);
  // Taken from the result rather than from the text, since automatic sizing may settle on a
  // different size.
  out.fontSize = laid.fontSize;
  out.size = laid.size;
  out.lineCount = laid.lineCount;
  out.characters.reserve(laid.quads.size());
  for (const GlyphQuad& q : laid.quads) {
    TextCharacter c;
    c.codepoint = q.codepoint;
    c.charIndex = q.charIndex;
    for (int k = 0; k < 4; ++k) {
      c.vertices[k] = q.corners[k];
      c.uv[k] = q.texels[k];  // atlas texels; the renderer normalises them when drawing
    }
    out.characters.push_back(c);
  }
}

void UiDrawCollector::InstallTextLayout() { Text::SetLayoutFunction(&UiDrawCollector::GlyphLayout); }

void UiDrawCollector::UninstallTextLayout() {
  // Clears the hook only while it still points here, so a layout function that someone else
  // installed later stays in place.
  if (Text::layoutFunction() == &UiDrawCollector::GlyphLayout) Text::SetLayoutFunction(nullptr);
}

}  // namespace qm
