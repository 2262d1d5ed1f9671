#pragma once
// Where the board camera stands and how much room a shelf takes, shared by the scene that builds
// the board and the level tools that check a layout fits the screen. The camera has no rotation,
// looks along +z from x = 0, y = 13.75 (the drag mapping's 27.5 / 2) and keeps the field of view
// each level's "zoomSize" gives it; the rest is ours to choose, and both sides read it from here.
namespace qm {

struct BoardFrame {
  static constexpr float kCameraX = 0.0f;
  static constexpr float kCameraY = 13.75f;
  static constexpr float kCameraZ = -120.0f;  // the board plane is z = 0
  // Portrait phone screen the layouts are made for.
  static constexpr float kAspect = 1080.0f / 1920.0f;
  // Share of the screen height the level HUD covers: the timer bar at the top, the boosters and
  // the banner at the bottom. Shelves must stay clear of both.
  static constexpr float kHudTop = 0.14f;
  static constexpr float kHudBottom = 0.06f;
  // A shelf's footprint around its position: the shelf template is 4.6 wide, its plank 1.05
  // below the position, its back panel reaching 1.8 above.
  static constexpr float kShelfHalfWidth = 2.3f;
  static constexpr float kShelfBelow = 1.2f;
  static constexpr float kShelfAbove = 1.8f;
  // Sliding shelves wrap from beyond x = 22.5 back to x = -18 (and the other way).
  static constexpr float kSlideWrapFrom = 22.5f;
  static constexpr float kSlideWrapTo = 18.0f;
};

}  // namespace qm
