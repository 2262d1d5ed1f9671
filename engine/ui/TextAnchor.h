#pragma once
// Where a text block sits in its rectangle, or on its object for world labels (the nine anchors).

namespace qm {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace qm
