/*
 * Slides a content rect inside a viewport rect by dragging, by the speed left after a drag, or to
 * a normalized position. All three go through MoveContent, which measures both rects with Bounds,
 * ignores disabled axes and pulls the content back to the edges. OnDrag also blends a speed into
 * _velocity, and once _dragging clears, LateUpdate spends it frame by frame until it fades or an
 * end is hit.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qm {

RectTransform* ScrollRect::View() {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(gameObject());
}

float ScrollRect::CanvasScale() const {
  const Canvas* c = Canvas::Of(gameObject());
  return c ? c->screenMapping().scale : 1.0f;
}

bool ScrollRect::Bounds(glm::vec2& cMin, glm::vec2& cMax, glm::vec2& vMin, glm::vec2& vMax) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return false;
  const UiRect vr = v->rect();
  vMin = vr.min;
  vMax = vr.max();
  // Content corners into the viewport's space.
  const glm::mat4 toView = glm::inverse(v->localToCanvasMatrix()) * c->localToCanvasMatrix();
  const UiRect cr = c->rect();
  cMin = glm::vec2(toView * glm::vec4(cr.min, 0, 1));
  cMax = glm::vec2(toView * glm::vec4(cr.max(), 0, 1));
  // A transform that flips an axis would swap the corners; sorting keeps min below max, which the
  // edge tests rely on.
  const glm::vec2 lo = glm::min(cMin, cMax), hi = glm::max(cMin, cMax);
  cMin = lo;
  cMax = hi;
  return true;
}

void ScrollRect::MoveContent(const glm::vec2& offset) {
  RectTransform* c = content.get();
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!c || !Bounds(cMin, cMax, vMin, vMax)) return;
  glm::vec2 move(horizontal ? offset.x : 0.0f, vertical ? offset.y : 0.0f);
  for (int a = 0; a < 2; ++a) {
    const float lo = cMin[a] + move[a], hi = cMax[a] + move[a];
    float fix = 0.0f;
    if (hi - lo <= vMax[a] - vMin[a]) {
      // Smaller than the view: rests at the top (y) or the left (x).
      fix = a == 1 ? vMax[a] - hi : vMin[a] - lo;
    } else if (lo > vMin[a]) {
      // With a view from 0 to 100 and content that would land at 10 to 210, fix is -10, closing
      // the gap.
      fix = vMin[a] - lo;
    } else if (hi < vMax[a]) {
      fix = vMax[a] - hi;
    }
    const bool canMove = a == 0 ? horizontal : vertical;
    if (!canMove) continue;
    move[a] += fix;
    if (fix != 0.0f) _velocity[a] = 0.0f;  // hit an end
  }
  c->SetAnchoredPosition(c->anchoredPosition() + move);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  _dragging = true;
  _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  // Dividing turns the pointer delta into canvas units: at scale 2, a delta of 10 moves the
  // content by 5.
  const glm::vec2 offset = e.delta / CanvasScale();
  MoveContent(offset);
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0.0f) _velocity = glm::mix(_velocity, offset / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  _dragging = false;
  if (!inertia) _velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (_dragging || _velocity == glm::vec2(0.0f)) return;
  const float dt = Time::unscaledDeltaTime();
  MoveContent(_velocity * dt);
  // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 leaves about 0.37
  // of the speed after half a second.
  _velocity *= std::pow(decelerationRate, dt);
  // The decay alone only approaches zero, so slow movement is cut off here.
  if (glm::length(_velocity) < 1.0f) _velocity = glm::vec2(0.0f);
}

glm::vec2 ScrollRect::normalizedPosition() {
  glm::vec2 cMin, cMax, vMin, vMax;
  glm::vec2 out(0.0f);
  if (!Bounds(cMin, cMax, vMin, vMax)) return out;
  for (int a = 0; a < 2; ++a) {
    const float range = (cMax[a] - cMin[a]) - (vMax[a] - vMin[a]);
    // Content 300 tall in a view of 100 has range 200; with its bottom 50 below the view's, the
    // result is 0.25.
    out[a] = range > 0.0f ? (vMin[a] - cMin[a]) / range : 0.0f;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& p) {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  glm::vec2 offset(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float range = (cMax[a] - cMin[a]) - (vMax[a] - vMin[a]);
    if (range > 0.0f) offset[a] = (vMin[a] - cMin[a]) - glm::clamp(p[a], 0.0f, 1.0f) * range;
  }
  StopMovement();
  MoveContent(offset);
}

}  // namespace qm
