#pragma once
// The game's pop-ups share one look: the same few colours on a dark panel over a dimmed screen,
// and plain coloured buttons with a label. Kept in one place so a new pop-up matches the others.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
}

namespace presswork::ui {

// The screen behind an open pop-up.
inline constexpr engine::Color kDimColor{0, 0, 0, 0.6f};
// The pop-up's panel, dark so that white text reads on it.
inline constexpr engine::Color kPanelColor{0.14f, 0.16f, 0.22f, 1};
// A row or entry standing on the panel.
inline constexpr engine::Color kRowColor{0.2f, 0.23f, 0.3f, 1};
// Yes, on, free, can be bought.
inline constexpr engine::Color kGreenColor{0.2f, 0.65f, 0.3f, 1};
// No, off, cannot be bought now.
inline constexpr engine::Color kGreyColor{0.4f, 0.4f, 0.45f, 1};
// A plain action, diamonds, an advert's reward.
inline constexpr engine::Color kBlueColor{0.25f, 0.45f, 0.9f, 1};

// Makes root a full-screen pop-up: its dimmed background is a button (a tap on it closes the
// pop-up), and its first child "Contents", the panel that opens animated, is scaled to show
// whole on a short, wide screen and takes the taps that miss the controls on it. Answers the
// contents.
engine::SceneObject& PopUpFrame(engine::SceneObject& root, engine::Vector2 contentsSize);

// A button of that colour with its text on a child "Text" of fontSize, inset from its edges.
engine::Button& ColoredButton(engine::SceneObject& parent, std::string name, std::string_view text,
                              engine::Vector2 anchor, engine::Vector2 size, engine::Color color, float fontSize);

}  // namespace presswork::ui
