#pragma once
// Screen fit and overlaps of a level layout, as the board camera (BoardFrame) shows it.
#include <string>
#include <vector>

#include "game/board/ShelveData.h"
#include "game/board/solver/BoardFrame.h"

namespace qm {

class LayoutGeometry {
 public:
  // The part of the board plane the camera shows at a field of view (degrees), HUD bands removed.
  struct Rect {
    float left, right, bottom, top;
  };
  // Where the camera stands for a layout: x = kCameraX, the height and distance that fit its
  // shelves between the HUD bars at the level's field of view (sliding shelves count only in
  // height: they cross the screen on purpose).
  struct Camera {
    float x = BoardFrame::kCameraX, y = BoardFrame::kCameraY, z = BoardFrame::kCameraZ;
  };
  static Camera Frame(const std::vector<ShelveData>& layout);
  // A field of view (degrees) the board camera can show a level at; the last shelf's rules.
  static constexpr bool UsableZoom(float zoomSize) { return zoomSize > 1 && zoomSize < 120; }
  static Rect Visible(float zoomSize, const Camera& camera);
  static Rect Visible(float zoomSize) { return Visible(zoomSize, Camera()); }
  // One message per problem: a shelf outside the screen, two shelves overlapping (sliding shelves
  // over the whole of their run), sliding shelves on one row running into each other.
  static std::vector<std::string> Check(const std::vector<ShelveData>& layout);
  // Direction of each sliding shelf as the board sets it (+1 right, -1 left; 0 for other shelves).
  static std::vector<int> SlideDirections(const std::vector<ShelveData>& layout);
};

}  // namespace qm
