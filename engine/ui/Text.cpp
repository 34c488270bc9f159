/*
 * Setters only mark the parsed text dirty when a value really changes, and Parsed rebuilds it on
 * the next read, so several changes in a row cost one parse.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string_view text) {
  if (text_ == text) return;
  text_.assign(text);
  dirty_ = true;
}

void Text::SetFontSize(float size) {
  if (fontSize_ == size) return;
  fontSize_ = size;
  dirty_ = true;  // runs carry absolute sizes
}

void Text::SetRichTextEnabled(bool b) {
  if (richText_ == b) return;
  richText_ = b;
  dirty_ = true;
}

const RichText& Text::Parsed() const {
  if (dirty_) {
    parsed_.Parse(text_, fontSize_, richText_);
    dirty_ = false;
  }
  return parsed_;
}

}  // namespace engine
