#pragma once
// A sprite (or a plain rectangle without one) drawn in its RectTransform, optionally filled
// only in part (progress bars, countdown rings).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string_view sprite) : sprite_(sprite) {}

  // The sprite by name; empty for none (a plain coloured rectangle). The id is a slot the
  // renderer or an asset catalogue may fill to skip name lookups; -1 unknown.
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string_view name);
  bool HasSprite() const { return !sprite_.empty(); }
  int SpriteId() const { return spriteId_; }
  void SetSpriteId(int id) { spriteId_ = id; }

  ImageType Type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // Where the fill starts, numbered as the common engines do: Horizontal 0 left, 1 right;
  // Vertical 0 bottom, 1 top; Radial90 the corner 0 bottom-left, 1 top-left, 2 top-right,
  // 3 bottom-right; Radial180 and Radial360 the edge 0 bottom, 1 left, 2 top, 3 right.
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  // The drawn part, 0..1 (clamped); drawn only for the Filled type.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool b) { fillClockwise_ = b; }
  // Keep the sprite's proportions inside the rectangle instead of stretching it.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool b) { preserveAspect_ = b; }

 private:
  std::string sprite_;
  int spriteId_ = -1;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
