/*
 * Works out UI rectangles from anchors, pivot and sizeDelta, and converts between anchored values
 * and the Transform's local position. No rect or matrix is stored: each query walks up the parents
 * again, so it sees their latest values but costs more with depth. Setters write through
 * ReferencePoint(), so anchors and pivot must be final before an anchored position is applied.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace qm {

RectTransform* RectTransform::Of(Object* o) {
  if (!o) return nullptr;
  if (auto* rt = o->GetComponent<RectTransform>()) return rt;
  return o->AddComponent<RectTransform>();
}

UiRect RectTransform::parentRect() const {
  const Transform* p = transform()->parent();
  if (!p) return {};
  const RectTransform* prt = p->gameObject()->GetComponent<RectTransform>();
  // prt->rect() asks for its own parent's rect in turn, so this recurses upwards until a parent is
  // missing or has no RectTransform.
  return prt ? prt->rect() : UiRect{};
}

UiRect RectTransform::rect() const { return RectIn(parentRect()); }

glm::vec2 RectTransform::ReferencePoint() const {
  const UiRect p = parentRect();
  // For a 1080-wide parent starting at -540, anchors 0 to 1 and pivot 0.25 give x = -540 + 1080 *
  // 0.25 = -270.
  return p.min + p.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform()->localPosition()) - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& a) {
  const glm::vec3 lp = transform()->localPosition();
  const glm::vec2 p = ReferencePoint() + a;
  transform()->SetLocalPosition({p.x, p.y, lp.z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition(), transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& a) {
  const glm::vec2 p = ReferencePoint() + glm::vec2(a);
  transform()->SetLocalPosition({p.x, p.y, a.z});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
  if (axis < 0 || axis > 1) return;
  // Solves the size formula for sizeDelta: a width of 1000 across a fully stretched 1080 parent
  // stores -80.
  sizeDelta[axis] = s - parentRect().size[axis] * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::SetSize(const glm::vec2& s) {
  SetSizeWithCurrentAnchors(0, s.x);
  SetSizeWithCurrentAnchors(1, s.y);
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(const glm::vec2& v) {
  const glm::vec2 d = v - offsetMin();
  const glm::vec2 a = anchoredPosition();
  sizeDelta -= d;
  // Shares the shift by pivot so the opposite corner stays put. With pivot 0.5, width 100 and
  // position 0, moving the left edge from -50 to -70 gives width 120 and position -10, leaving the
  // right edge at 50.
  SetAnchoredPosition(a + d * (glm::vec2(1.0f) - pivot));
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
  const glm::vec2 d = v - offsetMax();
  const glm::vec2 a = anchoredPosition();
  sizeDelta += d;
  SetAnchoredPosition(a + d * pivot);
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  // Read before the anchors change, since the anchored position is derived from them.
  const glm::vec3 a = anchoredPosition3D();
  anchorMin = min;
  anchorMax = max;
  SetAnchoredPosition3D(a);
}

void RectTransform::SetPivot(const glm::vec2& p) {
  const glm::vec3 a = anchoredPosition3D();
  pivot = p;
  SetAnchoredPosition3D(a);
}

void RectTransform::SetLayout(const glm::vec2& min, const glm::vec2& max, const glm::vec2& p,
                              const glm::vec2& anchored, const glm::vec2& size) {
  anchorMin = min;
  anchorMax = max;
  pivot = p;
  sizeDelta = size;
  SetAnchoredPosition(anchored);
}

void RectTransform::SetPivotKeepingPlace(const glm::vec2& p) {
  // The local position is the pivot's place in the parent; move it by the pivot's shift in the
  // rect, through the object's own rotation and scale.
  const glm::vec2 shift = (p - pivot) * rect().size;
  const Transform* t = transform();
  const glm::vec3 moved = t->localRotation() * (t->localScale() * glm::vec3(shift, 0.0f));
  pivot = p;
  transform()->SetLocalPosition(t->localPosition() + moved);
}

glm::mat4 RectTransform::localToCanvasMatrix() const {
  glm::mat4 m(1.0f);
  for (const Transform* t = transform(); t; t = t->parent()) {
    // A canvas nested under another does not end the walk; its local matrix is included like any
    // other object's.
    if (t->gameObject()->GetComponent<Canvas>() && !(t->parent() && Canvas::Of(t->parent()->gameObject())))
      break;  // the root canvas's own space is canvas space
    m = t->localMatrix() * m;
  }
  return m;
}

std::array<glm::vec3, 4> RectTransform::GetCanvasCorners() const {
  const UiRect r = rect();
  const glm::mat4 m = localToCanvasMatrix();
  const glm::vec2 lo = r.min, hi = r.max();
  return {glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1)),
          glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1))};
}

glm::vec2 RectTransform::PlanePoint(const glm::mat4& m, const glm::vec2& c) {
  // UI objects are flat: solve on the z = 0 plane through the 2D part of the affine map.
  const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
  const float det = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  // Infinity fails the upper bound test in UiRect::Contains for any finite rect, so an object
  // scaled to zero on one axis is never hit.
  if (std::abs(det) < 1e-12f) return glm::vec2(std::numeric_limits<float>::infinity());
  return glm::inverse(a) * (c - glm::vec2(m[3]));
}

glm::vec2 RectTransform::canvasCenter() const {
  const glm::mat4 m = localToCanvasMatrix();
  return glm::vec2(m * glm::vec4(rect().center(), 0, 1));
}

}  // namespace qm
