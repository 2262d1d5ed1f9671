#pragma once
// How the level HUD's animations are drawn: the effect kinds HudEffectsArt's data names, registered
// with the renderer's effect shapes (params all optional; size in canvas units):
//   "flame"  [size]                         a flickering flame of stacked discs with a bright core
//   "banner" [size, stars = 5]              a ribbon springing open sideways (size = its width), its
//                                           folded tails, and stars popping out above it in turn
//   "fireworks"[size, shells = 3]           shells bursting one after another round the origin, each
//                                           a ring and sparks in the tint, gold or pink
//   "frost"  [width, height, crystals = 28] frost on the edges of a width x height rect: a cold
//                                           rim, crystals along the sides and in the corners, breathing
//   "flare"  [size, rays = 10]              a flash: a glowing disc and rays shooting out and fading
//   "sparkle"[size, twinkles = 4]           a turning four-point sparkle with small twinkles round it
// The lock cover's "whole", "chainBreak", "glassShatter" and "padlockBreak" are drawn by the lock's
// own meshes (LockArt), so they are never registered.
namespace qm {

class HudEffectKinds {
 public:
  // Registers the kinds once; every maker of data that names them calls it, so nothing can show
  // one of these animations before its drawing is known.
  static void Register();
};

}  // namespace qm
