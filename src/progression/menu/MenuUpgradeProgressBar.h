#pragma once
// The progress bar of a menu entry: the entry's title and icon, the value at the current level,
// the gain of the next level and a fill of level / level count (full at the maximum).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace presswork {

// C#-style formatting of one argument: every "{0}" becomes the argument; a format without one
// is shown as it is.
std::string FormatMenuText(std::string_view format, std::string_view argument);

class MenuUpgradeProgressBar : public engine::Component {
 public:
  struct Parts {
    engine::Image* progressBarFillImage = nullptr;
    engine::Text* earnValueText = nullptr;
    engine::Text* targetValueText = nullptr;
    engine::Text* titleText = nullptr;
    engine::Image* menuImage = nullptr;
  };

  MenuUpgradeProgressBar() = default;
  explicit MenuUpgradeProgressBar(const Parts& parts);

  // The entry's authored texts and icon.
  void SetUpgardeBarInfos(std::string_view info, std::string_view title, std::string_view sprite,
                          std::string_view sub);
  // Shows level `level` of `values`, a table of `count` levels.
  void Refresh(int32_t level, const std::vector<float>& values, int32_t count);

  float Fill() const;

 private:
  engine::Ref<engine::Image> progressBarFillImage;  // authored
  engine::Ref<engine::Text> earnValueText;          // authored
  engine::Ref<engine::Text> targetValueText;        // authored
  engine::Ref<engine::Text> titleText;              // authored
  engine::Ref<engine::Image> menuImage;             // authored
  std::string infoString;
  std::string subString = "$";
};

}  // namespace presswork
