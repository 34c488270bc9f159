/*
 * Turns a table of level values into the two texts and the fill of one entry's bar.
 * SetUpgardeBarInfos stores the two formats, and Refresh later puts the numbers into them, so a
 * new format shows only at the next Refresh. Each widget is tested before use, so a bar lacking
 * some parts still updates the others.
 */
#include "src/progression/menu/MenuUpgradeProgressBar.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/NumberFormatting.h"

namespace presswork {

std::string FormatMenuText(std::string_view format, std::string_view argument) {
  std::string out;
  out.reserve(format.size() + argument.size());
  for (size_t i = 0; i < format.size();) {
    // Near the end compare sees fewer than three characters and simply differs. The inserted
    // argument is not scanned again: "+{0}$" with "5" gives "+5$".
    if (format.compare(i, 3, "{0}") == 0) {
      out += argument;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

MenuUpgradeProgressBar::MenuUpgradeProgressBar(const Parts& parts)
    : progressBarFillImage(parts.progressBarFillImage),
      earnValueText(parts.earnValueText),
      targetValueText(parts.targetValueText),
      titleText(parts.titleText),
      menuImage(parts.menuImage) {}

void MenuUpgradeProgressBar::SetUpgardeBarInfos(std::string_view info, std::string_view title,
                                                std::string_view sprite, std::string_view sub) {
  infoString = info;
  subString = sub;
  if (engine::Text* t = titleText.Get()) t->SetText(title);
  if (engine::Image* i = menuImage.Get()) i->SetSprite(sprite);
}

void MenuUpgradeProgressBar::Refresh(int32_t level, const std::vector<float>& values, int32_t count) {
  if (level < 0 || static_cast<size_t>(level) >= values.size()) return;
  // With values 1, 1.5, 2 and count 3, level 1 shows a gain of 0.5 and a third of the bar; level 2
  // is the maximum and shows 2 and a full bar. Below the maximum count is at least 2, so the
  // division is safe from zero.
  const bool atMaximum = count <= level + 1 || static_cast<size_t>(level) + 1 >= values.size();
  const float value = values[static_cast<size_t>(level)];
  const float gain = atMaximum ? value : values[static_cast<size_t>(level) + 1] - value;
  const float fill = atMaximum ? 1.0f : static_cast<float>(level) / static_cast<float>(count);
  if (engine::Text* t = earnValueText.Get()) t->SetText(FormatMenuText(subString, FloatExtentions::AbbrivateNum(value)));
  // The absolute value lets a table that falls with the level show the size of its step without a
  // minus sign.
  if (engine::Text* t = targetValueText.Get())
    t->SetText(FormatMenuText(infoString + " ", FloatExtentions::AbbrivateNum(std::fabs(gain))));
  if (engine::Image* i = progressBarFillImage.Get()) i->SetFillAmount(fill);
}

float MenuUpgradeProgressBar::Fill() const {
  const engine::Image* i = progressBarFillImage.Get();
  return i ? i->FillAmount() : 0.0f;
}

}  // namespace presswork
