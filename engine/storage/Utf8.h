#pragma once

#include <string_view>

namespace engine {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF): the condition for storing a text as a plain JSON string.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
