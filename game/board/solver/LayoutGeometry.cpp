/*
 * Works out where the board camera stands for a layout, what part of the board plane it then sees,
 * and which shelves break the screen or each other's room. Frame chooses the camera, Visible turns
 * a camera into a rectangle with the HUD bands cut off, and Check compares each shelf with that
 * rectangle and then each pair of shelves. Frame inverts the formulas of Visible, so a change to
 * one needs the matching change in the other. SlideDirections feeds only the pair test.
 */
#include "game/board/solver/LayoutGeometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/board/ShelfKindDef.h"

namespace qm {

namespace {
// Takes the full angle in degrees: 90 gives tan(45°), which is 1, so the view then reaches as far
// up from its centre as the camera is away.
float TanHalf(float zoomSize) { return std::tan(zoomSize * 0.5f * 3.14159265f / 180.0f); }
}  // namespace

// The camera stands at negative z and looks at the plane z = 0, so -camera.z is its distance. The
// HUD constants are shares of the full view height, not lengths.
LayoutGeometry::Rect LayoutGeometry::Visible(float zoomSize, const Camera& camera) {
  const float halfHeight = -camera.z * TanHalf(zoomSize);
  const float halfWidth = halfHeight * BoardFrame::kAspect;
  const float height = 2 * halfHeight;
  return {camera.x - halfWidth, camera.x + halfWidth, camera.y - halfHeight + height * BoardFrame::kHudBottom,
          camera.y + halfHeight - height * BoardFrame::kHudTop};
}

LayoutGeometry::Camera LayoutGeometry::Frame(const std::vector<ShelveData>& layout) {
  Camera cam;
  if (layout.empty()) return cam;
  const float zoom = layout.back().zoomSize;
  // Written as a negated range so that a NaN zoom also ends here; the divisions by TanHalf below
  // need an angle well clear of zero.
  if (!(zoom > 1 && zoom < 120)) return cam;
  float halfWidth = 0, bottom = 1e9f, top = -1e9f;
  for (const ShelveData& s : layout) {
    const Vector3S& p = s.position;
    if (!ShelfKindOf(s.type).slides)
      halfWidth = std::max(halfWidth, std::fabs(p._x - cam.x) + BoardFrame::kShelfHalfWidth);
    bottom = std::min(bottom, p._y - BoardFrame::kShelfBelow);
    top = std::max(top, p._y + BoardFrame::kShelfAbove);
  }
  halfWidth += BoardFrame::kMarginX;
  bottom -= BoardFrame::kMarginY;
  top += BoardFrame::kMarginY;
  // Distance at which the view is wide enough, and at which its band between the bars is tall enough.
  const float band = 1.0f - BoardFrame::kHudTop - BoardFrame::kHudBottom;
  const float byWidth = halfWidth / (BoardFrame::kAspect * TanHalf(zoom));
  const float byHeight = (top - bottom) / band / (2 * TanHalf(zoom));
  // The larger distance satisfies both needs. The clamp can hold the camera nearer than a big
  // layout wants, and Check then finds the shelves that stick out.
  const float distance = std::clamp(std::max(byWidth, byHeight), BoardFrame::kNearest, BoardFrame::kFarthest);
  // Bars of unequal height move the band's middle off the camera's axis. With 0.1 at the bottom,
  // 0.2 at the top and a height of 10, the band's middle lies 0.5 below the camera, so cam.y goes
  // 0.5 above the board's middle.
  const float height = 2 * distance * TanHalf(zoom);
  // The board's middle on the band's middle.
  cam.y = (bottom + top) * 0.5f - height * (BoardFrame::kHudBottom - BoardFrame::kHudTop) * 0.5f;
  cam.z = -distance;
  return cam;
}

std::vector<int> LayoutGeometry::SlideDirections(const std::vector<ShelveData>& layout) {
  // The board's rule: each new row of sliding shelves (a y other than the last one) turns round.
  std::vector<int> dirs(layout.size(), 0);
  // Starting from marker 0 and d = -1, a first sliding row at y = 2 goes right (+1) and the next
  // at y = -1 goes left. A first row at y = 0 equals the marker and keeps -1. Only the previous
  // sliding shelf is compared, so the order of the layout matters.
  float marker = 0;
  int d = -1;
  for (size_t k = 0; k < layout.size(); ++k) {
    if (!ShelfKindOf(layout[k].type).slides) continue;
    if (layout[k].position._y != marker) {
      marker = layout[k].position._y;
      d = -d;
    }
    dirs[k] = d;
  }
  return dirs;
}

std::vector<std::string> LayoutGeometry::Check(const std::vector<ShelveData>& layout) {
  std::vector<std::string> problems;
  if (layout.empty()) return {"the layout has no shelves"};
  const float zoom = layout.back().zoomSize;
  for (size_t k = 0; k < layout.size(); ++k)
    if (layout[k].zoomSize != zoom)
      problems.push_back(
          fmt::format("shelf {} has zoomSize {} but the level's last shelf {}: the last one rules", k,
                      layout[k].zoomSize, zoom));
  if (!UsableZoom(zoom)) {
    problems.push_back(fmt::format("zoomSize {} is not a usable field of view", zoom));
    // Frame would fall back to its default camera at such a zoom, and the fit messages below would
    // mean nothing.
    return problems;
  }
  const Rect view = Visible(zoom, Frame(layout));
  const float w = BoardFrame::kShelfHalfWidth;
  for (size_t k = 0; k < layout.size(); ++k) {
    const Vector3S& p = layout[k].position;
    const bool sliding = ShelfKindOf(layout[k].type).slides;
    if (p._z != 0) problems.push_back(fmt::format("shelf {} stands at z = {}, off the board plane", k, p._z));
    const float bottom = p._y - BoardFrame::kShelfBelow, top = p._y + BoardFrame::kShelfAbove;
    if (bottom < view.bottom || top > view.top)
      problems.push_back(fmt::format(
          "shelf {} at y = {} does not fit the screen at zoomSize {} (shelves fit "
          "between y = {:.2f} and {:.2f})",
          k, p._y, zoom, view.bottom + BoardFrame::kShelfBelow, view.top - BoardFrame::kShelfAbove));
    // A sliding shelf leaves the screen on purpose; it must start within its run.
    if (sliding) {
      if (std::fabs(p._x) > BoardFrame::kSlideWrapTo)
        problems.push_back(fmt::format("sliding shelf {} starts at x = {}, outside its run", k, p._x));
    } else if (p._x - w < view.left || p._x + w > view.right) {
      problems.push_back(
          fmt::format("shelf {} at x = {} does not fit the screen at zoomSize {} (shelves fit "
                      "between x = {:.2f} and {:.2f})",
                      k, p._x, zoom, view.left + w, view.right - w));
    }
  }
  const std::vector<int> dirs = SlideDirections(layout);
  const float height = BoardFrame::kShelfBelow + BoardFrame::kShelfAbove;
  const float period = BoardFrame::kSlideWrapFrom + BoardFrame::kSlideWrapTo;
  for (size_t a = 0; a < layout.size(); ++a)
    for (size_t b = a + 1; b < layout.size(); ++b) {
      const Vector3S &pa = layout[a].position, &pb = layout[b].position;
      // Shelves whose edges just touch are exactly one height apart and count as different rows.
      if (std::fabs(pa._y - pb._y) >= height) continue;  // different rows never meet
      const bool sa = ShelfKindOf(layout[a].type).slides, sb = ShelfKindOf(layout[b].type).slides;
      if (sa != sb) {
        problems.push_back(
            fmt::format("shelves {} and {} overlap: sliding shelf {} runs through shelf {}'s row", a, b,
                        sa ? a : b, sa ? b : a));
      } else if (sa && dirs[a] != dirs[b]) {
        problems.push_back(
            fmt::format("sliding shelves {} and {} share a row but slide opposite ways", a, b));
      } else {
        // Sliding shelves of one row keep their distance round the wrap.
        float dx = std::fabs(pa._x - pb._x);
        // The run is a loop, so the gap is the shorter way round: with a period of 10, shelves 9
        // apart are only 1 apart across the wrap.
        if (sa) dx = std::min(dx, period - dx);
        if (dx < 2 * w)
          problems.push_back(fmt::format("shelves {} and {} overlap: {:.2f} apart, a shelf is {:.2f} wide", a,
                                         b, dx, 2 * w));
      }
    }
  return problems;
}

}  // namespace qm
