/*
 * Fills a floating text or emoji just before it shows, and builds the templates both are made
 * from. The setters only store values; OnPreAppear writes them to the text or image component, so
 * they take effect at the next appearance. Each template sets up a root with a canvas group and a
 * child called Content, then adds the feedback component last, because its constructor needs
 * pointers to the parts made before it.
 */
#include "src/app/feedback/TextAndEmojiFeedback.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace presswork {

TextFeedback* TextFeedback::SetText(std::string value) {
  text = std::move(value);
  return this;
}

TextFeedback* TextFeedback::SetCharacterSpacing(float spacing) {
  characterSpacing = spacing;
  return this;
}

TextFeedback* TextFeedback::SetColor(engine::Color value) {
  color = value;
  return this;
}

void TextFeedback::OnPreAppear() {
  BaseFeedback::OnPreAppear();
  if (engine::Text* t = textMesh.Get()) {
    t->SetText(text);
    t->SetCharacterSpacing(characterSpacing);
    t->SetColor(color);
  }
}

EmojiFeedback* EmojiFeedback::SetEmoji(EmojiType type) {
  emojiType = type;
  return this;
}

// The first entry with the chosen type wins, so a later duplicate is not used. With no matching
// entry the image keeps the sprite it already had, which on a reused item can be the one from its
// last showing.
void EmojiFeedback::OnPreAppear() {
  BaseFeedback::OnPreAppear();
  engine::Image* i = image.Get();
  if (!i) return;
  for (const auto& [sprite, type] : emojiSpriteData)
    if (type == emojiType) {
      i->SetSprite(sprite);
      return;
    }
}

namespace {

// The root that the item moves and fades, and its content that grows and swings.
engine::RectTransform& FeedbackFrame(engine::SceneObject& root, engine::Vector2 size) {
  auto& rt = engine::RectTransform::Ensure(root);
  // Both anchors sit at the parent's centre, so the size delta is the whole size: {600, 120} gives
  // a root 600 wide and 120 high whatever the canvas measures.
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetSizeDelta(size);
  // A note must not catch touches meant for the controls beneath it.
  root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
  engine::SceneObject& content = engine::SceneObject::Create("Content", &root.GetTransform());
  auto& contentRect = engine::RectTransform::Ensure(content);
  contentRect.SetSizeDelta(size);
  return contentRect;
}

}  // namespace

WindowTemplate TextFeedbackTemplate() {
  return WindowTemplate::Of<TextFeedback>({"TextFeedback", [](engine::SceneObject& root) {
                                             engine::RectTransform& content = FeedbackFrame(root, {600, 120});
                                             auto& text = content.GetSceneObject().AddComponent<engine::Text>();
                                             text.SetFontSize(64);
                                             text.SetAlignment(engine::TextAlignment::Center);
                                             text.SetRaycastTarget(false);
                                             root.AddComponent<TextFeedback>(&content, &text);
                                           }});
}

WindowTemplate EmojiFeedbackTemplate() {
  return WindowTemplate::Of<EmojiFeedback>(
      {"EmojiFeedback", [](engine::SceneObject& root) {
         engine::RectTransform& content = FeedbackFrame(root, {140, 140});
         auto& image = content.GetSceneObject().AddComponent<engine::Image>();
         image.SetRaycastTarget(false);
         root.AddComponent<EmojiFeedback>(&content, &image,
                                          EmojiFeedback::SpriteData{{"Icons/Lightning", EmojiType::Happy},
                                                                    {"Icons/Diamond", EmojiType::Love},
                                                                    {"Icons/Coins", EmojiType::Money},
                                                                    {"Icons/Trophy", EmojiType::Star}});
       }});
}

}  // namespace presswork
