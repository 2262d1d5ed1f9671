#pragma once
// The rectangle of a UI object inside its parent's rectangle. The object's Transform stays the
// source of truth for position, rotation and scale: anchoredPosition is read from and written to the
// local position (minus the anchor reference point inside the parent rect), so tweens of the local
// position and of the anchored position agree. Size comes from sizeDelta and the anchors.
//
//   size            = parent size x (anchorMax - anchorMin) + sizeDelta
//   reference point = parent rect min + parent size x lerp(anchorMin, anchorMax, pivot)
//   local position  = reference point + anchoredPosition
//   rect            = (-pivot x size, size), in the object's own space (its origin is the pivot)
//
// A parent without a RectTransform counts as a zero-size rect at its origin.
#include <array>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace qm {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  // The object's RectTransform, added when it has none.
  static RectTransform* Of(Object* o);

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(const glm::vec2& p);
  glm::vec3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(const glm::vec3& p);

  UiRect rect() const;
  // The rect given the parent's rect (walks that pass rects down the tree use this).
  UiRect RectIn(const UiRect& parentRect) const {
    const glm::vec2 size = parentRect.size * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
  }
  glm::vec2 size() const { return rect().size; }
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSize(const glm::vec2& size);

  // Lower-left and upper-right corners relative to the anchors.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(const glm::vec2& v);
  void SetOffsetMax(const glm::vec2& v);

  // Assigning anchorMin, anchorMax or pivot directly keeps the local position (the anchored position
  // changes with the reference point). These keep the anchored position instead, as a scene's values
  // are meant: the object moves to its place relative to the new anchors.
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  void SetPivot(const glm::vec2& p);
  // Everything a scene sets, in the order that makes each value mean what it says.
  void SetLayout(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                 const glm::vec2& anchoredPosition, const glm::vec2& sizeDelta);

  // Moves the pivot while the rect stays where it is on screen.
  void SetPivotKeepingPlace(const glm::vec2& p);

  // The parent's rect (zero-size when the parent has no RectTransform).
  UiRect parentRect() const;

  // From this object's space to its canvas's space (centre origin, canvas units); the identity
  // chain stops at the nearest Canvas above (or at the scene root when there is none).
  glm::mat4 localToCanvasMatrix() const;
  // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetCanvasCorners() const;
  // A canvas-space point in this rect's own space (inverse of localToCanvasMatrix).
  glm::vec2 CanvasToLocalPoint(const glm::vec2& canvasPoint) const {
    return PlanePoint(localToCanvasMatrix(), canvasPoint);
  }
  // The point of a flat object's z = 0 plane that `toCanvas` maps onto a canvas point; a map that
  // squashes the plane to a line gives a point that lies in no rect.
  static glm::vec2 PlanePoint(const glm::mat4& toCanvas, const glm::vec2& canvasPoint);
  // The rect's centre in canvas space.
  glm::vec2 canvasCenter() const;

 private:
  glm::vec2 ReferencePoint() const;
};

}  // namespace qm
