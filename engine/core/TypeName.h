#pragma once
// Compile-time class names, read from the compiler's pretty function signature. Gives the fully
// qualified C++ name ("game::Systems::TutorialSystem"); the same text on g++ and clang.

#include <string_view>

namespace engine {

template <class T>
constexpr std::string_view TypeName() {
#if defined(__clang__) || defined(__GNUC__)
  std::string_view p = __PRETTY_FUNCTION__;
#if defined(__clang__)
  constexpr std::string_view kBegin = "[T = ";
  constexpr std::string_view kEnd = "]";
#else
  constexpr std::string_view kBegin = "[with T = ";
  constexpr std::string_view kEnd = ";]";
#endif
  const auto b = p.find(kBegin) + kBegin.size();
  const auto e = p.find_first_of(kEnd, b);
  return p.substr(b, e - b);
#else
#error "TypeName needs g++ or clang"
#endif
}

// The text after the last scope separator: "a::b::C" -> "C".
constexpr std::string_view SimpleTypeName(std::string_view qualified) {
  const auto pos = qualified.rfind("::");
  return pos == std::string_view::npos ? qualified : qualified.substr(pos + 2);
}

}  // namespace engine
