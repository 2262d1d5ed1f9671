#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace qm {

void Image::SetFillAmount(float v) { _fillAmount = std::clamp(v, 0.0f, 1.0f); }

void Image::SetSprite(const std::string& name) {
  sprite = Sprite::Find(name);
  if (!sprite && !name.empty())
    Log::Error("Image '{}': no sprite named '{}'", gameObject() ? gameObject()->Path() : std::string(), name);
}

const std::string& Image::spriteName() const {
  static const std::string none;
  return sprite ? sprite->name : none;
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform* rt = rectTransform();
  // With stretched anchors the size is relative, so set it through the anchors.
  rt->SetSize(sprite->size);
}

}  // namespace qm
