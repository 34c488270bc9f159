/*
 * Defines two notes that add only their own look to the shared pop-up behaviour of BaseFeedback.
 * Their setters answer the concrete type, so calls can be chained with each other and with the
 * helpers of FeedbackExtentions.h, which keep that type too. Values wait in private fields until
 * OnPreAppear copies them to the component.
 */
#pragma once
// The two general feedback items: a floating text and a floating emoji. Nothing in the game
// shows them yet; they are there for designers' use.

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/app/feedback/BaseFeedback.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

class TextFeedback : public BaseFeedback {
 public:
  TextFeedback(engine::RectTransform* content, engine::Text* textMesh) : BaseFeedback(content), textMesh(textMesh) {}

  const std::string& Text() const { return text; }
  TextFeedback* SetText(std::string value);
  float CharacterSpacing() const { return characterSpacing; }
  TextFeedback* SetCharacterSpacing(float spacing);
  engine::Color Color() const { return color; }
  TextFeedback* SetColor(engine::Color value);

 protected:
  void OnPreAppear() override;

 private:
  // May be null; the item then appears without its values being written.
  engine::Ref<engine::Text> textMesh;
  // The text, spacing and colour change only through the setters, so a reused item keeps the last
  // ones until they are set again.
  std::string text = "Feedback";
  float characterSpacing = 0;
  engine::Color color{0, 0, 0, 1};
};

enum class EmojiType { Happy = 0, Love = 1, Money = 2, Star = 3 };

class EmojiFeedback : public BaseFeedback {
 public:
  using SpriteData = std::vector<std::pair<std::string, EmojiType>>;  // (sprite, type), authored

  EmojiFeedback(engine::RectTransform* content, engine::Image* image, SpriteData emojiSpriteData)
      : BaseFeedback(content), image(image), emojiSpriteData(std::move(emojiSpriteData)) {}

  EmojiType Emoji() const { return emojiType; }
  EmojiFeedback* SetEmoji(EmojiType type);

 protected:
  void OnPreAppear() override;

 private:
  engine::Ref<engine::Image> image;
  SpriteData emojiSpriteData;
  EmojiType emojiType = EmojiType::Happy;
};

WindowTemplate TextFeedbackTemplate();
WindowTemplate EmojiFeedbackTemplate();

}  // namespace presswork
