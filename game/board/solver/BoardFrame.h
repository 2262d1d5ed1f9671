#pragma once
// Where the board camera stands and how much room a shelf takes, shared by the scene that builds
// the board and the level tools that check a layout fits the screen. The camera has no rotation,
// looks along +z from x = 0 and keeps the field of view each level's "zoomSize" gives it; its
// height and distance are chosen per level (LayoutGeometry::Frame) so the shelves fill the screen
// between the HUD's bars. Both sides read the numbers from here.
namespace qm {

struct BoardFrame {
  static constexpr float kCameraX = 0.0f;
  // The camera of a board with no shelves (and the height the drag mapping's 27.5 is made for).
  static constexpr float kCameraY = 13.75f;
  static constexpr float kCameraZ = -120.0f;  // the board plane is z = 0
  // How near and how far a level's camera may stand: nearer, a two-shelf board would show its goods
  // huge; farther than kFarthest the goods get too small to pick, and the level check refuses it.
  static constexpr float kNearest = 60.0f;
  static constexpr float kFarthest = 135.0f;
  // Room left between the shelves (their touch targets; the frame stands 0.35 wider) and the
  // screen's sides or the HUD bars, in board units.
  static constexpr float kMarginX = 0.9f;
  static constexpr float kMarginY = 0.35f;
  // Portrait phone screen the layouts are made for.
  static constexpr float kAspect = 1080.0f / 1920.0f;
  // Share of the screen height the level HUD covers: the timer bar with the level's name at the
  // top, the boosters at the bottom (above the banner strip). Shelves stay clear of both.
  static constexpr float kHudTop = 0.125f;
  static constexpr float kHudBottom = 0.19f;
  // A shelf's footprint around its position: the shelf template is 4.6 wide, its plank 1.05
  // below the position, its top bar reaching 1.33 above (ShelfArt::kTop).
  static constexpr float kShelfHalfWidth = 2.3f;
  static constexpr float kShelfBelow = 1.2f;
  static constexpr float kShelfAbove = 1.35f;
  // Sliding shelves wrap from beyond x = 22.5 back to x = -18 (and the other way).
  static constexpr float kSlideWrapFrom = 22.5f;
  static constexpr float kSlideWrapTo = 18.0f;
};

}  // namespace qm
