#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetSprite(std::string_view name) {
  if (sprite_ == name) return;
  sprite_.assign(name);
  spriteId_ = -1;  // the old id named the old sprite
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace engine
