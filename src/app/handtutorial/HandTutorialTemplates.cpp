/*
 * Builds the object trees of the three hand-tutorial windows. Each template pairs a root name with
 * a function that fills a new root: it makes the root ignore touches, adds the hand, and for tap
 * and figure eight a caption too. Those two build their parts by hand and add the tutorial
 * component last, because its constructor takes pointers to them. The swipe window relies on
 * ui::WindowOf for its frame and its component. HandTutorialTemplates gathers the results.
 */
#include "src/app/handtutorial/HandTutorialTemplates.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/handtutorial/EightSlideHandTutorial.h"
#include "src/app/handtutorial/HandAnimator.h"
#include "src/app/handtutorial/SwipeHandTutorial.h"
#include "src/app/handtutorial/TapHandTutorial.h"
#include "src/app/windows/InterfaceBuilders.h"

namespace presswork {
namespace {

using engine::SceneObject;
using engine::Vector2;

// Both anchors are the same point, so the size delta is the whole size and does not stretch with
// the parent: {0.5, 0.3} with {200, 200} stays 200 by 200.
engine::RectTransform& Placed(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size) {
  SceneObject& o = SceneObject::Create(std::move(name), &parent.GetTransform());
  auto& rect = engine::RectTransform::Ensure(o);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  return rect;
}

// The name goes both to the scene object and to the Image, so it is copied into Placed rather than
// moved. Changing "Tap" would also break the lookup by object name in TapHandTutorial::Initialize.
engine::Image& Picture(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size) {
  engine::RectTransform& rect = Placed(parent, name, anchor, size);
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>(name);
  image.SetRaycastTarget(false);
  return image;
}

// The window itself never takes touches: the first touch goes to the game and dismisses it.
void Root(SceneObject& root) {
  engine::RectTransform::Ensure(root).Stretch();
  root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
}

engine::Text& Caption(SceneObject& root) {
  engine::RectTransform& rect = Placed(root, "Text", {0.5f, 0.45f}, {900, 160});
  auto& text = rect.GetSceneObject().AddComponent<engine::Text>("");
  text.SetFontSize(64);
  text.SetAlignment(engine::TextAlignment::Center);
  text.SetRaycastTarget(false);
  return text;
}

}  // namespace

engine::Template SwipeHandTutorialTemplate() {
  return ui::WindowOf<SwipeHandTutorial>("SwipeHandTutorial", 20, [](SceneObject& root, SwipeHandTutorial&) {
    // The root must already carry a CanvasGroup when this function runs; Root, used by the other
    // two, adds its own.
    root.GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    ui::Child(root, "Hand", {0.5f, 0.3f}, {200, 200}).AddComponent<engine::Image>("Hand").SetRaycastTarget(false);
  });
}

engine::Template TapHandTutorialTemplate() {
  return {"TapHandTutorial", [](SceneObject& root) {
            Root(root);
            // Created before the hand, so that the mark is the earlier sibling and lies beneath
            // it.
            engine::Image& tap = Picture(root, "Tap", {0.5f, 0.3f}, {160, 160});
            engine::Image& hand = Picture(root, "Hand", {0.5f, 0.3f}, {200, 200});
            // The hand scales about its pivot, so this spot stays still during the press. In the
            // 200 by 200 rect it lies 60 from the left and 180 from the bottom, near the upper
            // left.
            hand.GetComponent<engine::RectTransform>()->SetPivot({0.3f, 0.9f});
            engine::Text& text = Caption(root);
            root.AddComponent<TapHandTutorial>(
                BaseHandTutorial::Parts{&hand, hand.GetComponent<engine::RectTransform>(),
                                        text.GetComponent<engine::RectTransform>(), &text},
                tap.GetComponent<engine::RectTransform>(), &tap);
          }};
}

engine::Template EightSlideHandTutorialTemplate() {
  return {"EightSlideHandTutorial", [](SceneObject& root) {
            Root(root);
            engine::Image& hand = Picture(root, "Hand", {0.5f, 0.3f}, {200, 200});
            // The animator sits on the hand's own object, and the tutorial gets a pointer to it
            // below.
            auto& animator = hand.GetSceneObject().AddComponent<HandAnimator>(Vector2{360, 180});
            engine::Text& text = Caption(root);
            root.AddComponent<EightSlideHandTutorial>(
                BaseHandTutorial::Parts{&hand, hand.GetComponent<engine::RectTransform>(),
                                        text.GetComponent<engine::RectTransform>(), &text},
                &animator);
          }};
}

std::vector<WindowTemplate> HandTutorialTemplates() {
  return {WindowTemplate::Of<SwipeHandTutorial>(SwipeHandTutorialTemplate()),
          WindowTemplate::Of<TapHandTutorial>(TapHandTutorialTemplate()),
          WindowTemplate::Of<EightSlideHandTutorial>(EightSlideHandTutorialTemplate())};
}

}  // namespace presswork
