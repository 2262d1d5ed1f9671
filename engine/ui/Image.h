#pragma once
// A sprite (or a plain colour panel when it has none), optionally rounded, sliced or filled.
//
// Fill: the visible part grows from fillOrigin as fillAmount goes from 0 to 1.
//   Horizontal: origin 0 left, 1 right.  Vertical: origin 0 bottom, 1 top.
//   Radial90: origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns round).
//   Radial180: origin 0 bottom, 1 left, 2 top, 3 right (the edge whose middle it turns round).
//   Radial360: origin 0 bottom, 1 right, 2 top, 3 left (where the sweep starts, round the centre).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace qm {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Rounded corners in canvas units (panels drawn without a sprite).
  float cornerRadius = 0.0f;

  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float v);  // clamped to 0..1

  // Finds the sprite by name; an unknown name logs an error and clears the sprite.
  void SetSprite(const std::string& name);
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }
  const std::string& spriteName() const;

  // Sets the rect's size to the sprite's size in pixels (nothing without a sprite).
  void SetNativeSize();

 private:
  float _fillAmount = 1.0f;
};

}  // namespace qm
