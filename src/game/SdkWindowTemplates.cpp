/*
 * Builds the SDK's loading, consent and update windows in code. A template pairs a name with a
 * function that fills a root object: canvas and backdrop first, then texts and buttons, and last
 * the controller, which receives pointers to the parts it works with. The two dialogs share one
 * panel layout and one button helper, so a change there shows in both.
 */
#include "src/game/SdkWindowTemplates.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/sdk/attribution/GdprWindowController.h"
#include "src/sdk/core/LoadingWindowController.h"
#include "src/sdk/forcedupdate/ForcedUpdateWindowController.h"

namespace presswork {
namespace {

using engine::SceneObject;
using engine::Vector2;

// Above the opening loading screen (1000): the SDK's windows come before the game's.
constexpr int kLoadingWindowOrder = 2000;
// Higher than the loading window's order, so a dialog opened while that window is up appears over
// it.
constexpr int kDialogOrder = 2100;

const engine::Color kBackground{0.1f, 0.12f, 0.16f, 1};
const engine::Color kPanel{0.18f, 0.2f, 0.26f, 1};
const engine::Color kAction{0.2f, 0.6f, 0.3f, 1};
const engine::Color kLink{0.25f, 0.3f, 0.4f, 1};

// Stretched over its parent, so it follows the parent's size instead of having one of its own.
SceneObject& Backdrop(SceneObject& parent, std::string name, engine::Color color) {
  SceneObject& o = engine::SceneObject::Create(std::move(name), &parent.GetTransform());
  engine::RectTransform::Ensure(o).Stretch();
  o.AddComponent<engine::Image>().SetColor(color);
  return o;
}

// Makes a coloured button with a centred caption. The image and the button sit on the same object,
// and the caption is a child named after it: "AgreeButton" gets "AgreeButtonText".
engine::Button& Action(SceneObject& parent, const std::string& name, std::string_view text, Vector2 anchor,
                       Vector2 size, engine::Color color, float fontSize) {
  SceneObject& o = ui::Child(parent, name, anchor, size);
  o.AddComponent<engine::Image>().SetColor(color);
  auto& button = o.AddComponent<engine::Button>();
  // The caption is 20 units smaller than the button each way, so a 600 by 140 button leaves it 580
  // by 120; a size of 20 or less would leave no room for text.
  ui::Label(o, name + "Text", text, {0.5f, 0.5f}, {size.x - 20, size.y - 20}, fontSize);
  return button;
}

// A full-screen dialog: the backdrop takes every touch, so nothing of what lies below can be
// reached while it shows.
SceneObject& DialogPanel(SceneObject& root, Vector2 size) {
  ui::FullScreenCanvas(root, kDialogOrder, engine::RenderMode::ScreenSpaceOverlay);
  Backdrop(root, "Background", {0, 0, 0, 0.85f});
  SceneObject& panel = ui::Child(root, "Panel", {0.5f, 0.5f}, size);
  panel.AddComponent<engine::Image>().SetColor(kPanel);
  return panel;
}

// The name label is passed to the controller, so it has to exist before the controller is added.
void BuildLoadingWindow(SceneObject& root) {
  ui::FullScreenCanvas(root, kLoadingWindowOrder, engine::RenderMode::ScreenSpaceOverlay);
  Backdrop(root, "Background", kBackground);
  engine::Text& organization = ui::Label(root, "OrganizationText", "Vantor", {0.5f, 0.5f}, {900, 200}, 96);
  root.AddComponent<LoadingWindowController>(&organization);
}

void BuildGdprWindow(SceneObject& root) {
  // Short enough for a phone held on its side (about 1080 units high there).
  SceneObject& panel = DialogPanel(root, {940, 1040});
  engine::Text& title = ui::Label(panel, "Title", "Welcome", {0.5f, 0.9f}, {860, 120}, 72);
  engine::Text& body = ui::Label(panel, "Message",
                                 "We measure how the game is played to make it better, and show adverts to keep it "
                                 "free. Please read our Privacy Policy and Terms of Service. By tapping Agree you "
                                 "accept them.",
                                 {0.5f, 0.63f}, {820, 360}, 44);
  body.SetWordWrap(true);
  // Anchors are fractions of the panel, so the gaps depend on its height. From 0.27 to 0.385 of
  // 1040 is about 120 units, which leaves about 20 between these two buttons of height 100; a
  // lower panel would push them together.
  engine::Button& privacy = Action(panel, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0.385f}, {600, 100}, kLink, 44);
  engine::Button& terms = Action(panel, "TermsButton", "Terms of Service", {0.5f, 0.27f}, {600, 100}, kLink, 44);
  engine::Button& agree = Action(panel, "AgreeButton", "Agree", {0.5f, 0.1f}, {600, 140}, kAction, 64);
  // The parts are matched by position, not by name, and this order differs from the order of
  // creation above. The three buttons have the same type, so swapping two would compile and give
  // them each other's role.
  root.AddComponent<GdprWindowController>(GdprWindowController::Parts{&title, &agree, &privacy, &terms});
}

void BuildForcedUpdateWindow(SceneObject& root) {
  SceneObject& panel = DialogPanel(root, {940, 900});
  // Title and message start empty and are handed to the controller, unlike the consent text, whose
  // wording is fixed in its builder.
  engine::Text& title = ui::Label(panel, "Title", "", {0.5f, 0.85f}, {860, 140}, 72);
  engine::Text& message = ui::Label(panel, "Message", "", {0.5f, 0.5f}, {820, 440}, 44);
  message.SetWordWrap(true);
  engine::Button& update = Action(panel, "UpdateButton", "Update", {0.5f, 0.13f}, {600, 150}, kAction, 64);
  root.AddComponent<ForcedUpdateWindowController>(ForcedUpdateWindowController::Parts{&title, &message, &update});
}

}  // namespace

// A template carries the build function, not a finished window, so these calls create no scene
// objects.
engine::Template SdkLoadingWindowTemplate() { return {"ZephelLoadingWindow", BuildLoadingWindow}; }
engine::Template GdprWindowTemplate() { return {"GdprWindow", BuildGdprWindow}; }
engine::Template ForcedUpdateWindowTemplate() { return {"ForcedUpdateWindow", BuildForcedUpdateWindow}; }

}  // namespace presswork
