/*
 * Assembles the interface in code: each template pairs an object name with a function that fills
 * an empty root with a canvas, images, texts and buttons. The local helpers create and position
 * those children, and the finished parts are passed by pointer to the component that drives them,
 * so parts must exist before they are handed over. Templates made through WindowOf receive their
 * window as an argument, while the toast, the main canvas and the opening screen add their
 * component last. The window system gets its templates as one list; the main canvas scene runs two
 * of the builders directly on its own objects.
 */
#include "src/game/WindowTemplates.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/app/levels/LevelUi.h"
#include "src/app/settings/SettingsTemplates.h"
#include "src/app/handtutorial/HandTutorialTemplates.h"
#include "src/app/handtutorial/SwipeHandTutorial.h"
#include "src/app/windows/FrameworkWindows.h"
#include "src/app/windows/GameOpenLoading.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/app/windows/LoadingWindow.h"
#include "src/app/windows/StaticMainCanvas.h"
#include "src/app/windows/ToastMessageWindow.h"
#include "src/display/HudPanels.h"
#include "src/meta/IMeta.h"
#include "src/meta/MetaSystem.h"
#include "src/offers/investor/InvestorTemplates.h"
#include "src/offers/marketplace/MarketplaceTemplates.h"
#include "src/offers/RewardedPanel.h"
#include "src/progression/menu/MenuUpgradeMenuTemplates.h"
#include "src/tutorial/TutorialHandElement.h"

namespace presswork {
namespace {

using engine::SceneObject;
using engine::Vector2;
using ui::FullScreenCanvas;
using ui::Label;
using ui::WindowOf;

// The rect transform is ensured here, so whatever is created through this helper can be anchored
// or stretched straight away.
SceneObject& Child(SceneObject& parent, std::string name) {
  SceneObject& o = SceneObject::Create(std::move(name), &parent.GetTransform());
  engine::RectTransform::Ensure(o);
  return o;
}

// Both anchors get the same point, so the size delta is the object's real size whatever the parent
// measures, and position is the offset from that point. For example, anchor {0.5, 0.3} with size
// {800, 60} gives an 800 by 60 box tied to 30% of the parent's height.
engine::RectTransform& Place(SceneObject& o, Vector2 anchor, Vector2 size, Vector2 position = {0, 0}) {
  auto& rt = engine::RectTransform::Ensure(o);
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

// Stretches over the whole parent, whatever its size. It also serves for the loading bar's fill
// and for the invisible touch blocker, which needs an image but no visible colour.
SceneObject& Backdrop(SceneObject& parent, std::string name, engine::Color color) {
  SceneObject& o = Child(parent, std::move(name));
  engine::RectTransform::Ensure(o).Stretch();
  o.AddComponent<engine::Image>().SetColor(color);
  return o;
}

// Returns the button without a listener; a caller that wants a reaction attaches it to onClick.
engine::Button& LabelledButton(SceneObject& parent, std::string name, std::string_view text, Vector2 anchor) {
  SceneObject& o = Child(parent, name);
  Place(o, anchor, {520, 160});
  o.AddComponent<engine::Image>().SetColor({0.2f, 0.6f, 0.3f, 1});
  auto& button = o.AddComponent<engine::Button>();
  // The name is still needed here, which is why it was copied into Child and not moved.
  // "NextButton" gets a label called "NextButtonText", and these names are what automation looks
  // for.
  Label(o, name + "Text", text, {0.5f, 0.5f}, {500, 140}, 64);
  return button;
}

// A child over the window's safe area, which a banner keeps clear at the bottom.
SceneObject& SafeAreaChild(SceneObject& parent, std::string name) {
  SceneObject& o = Child(parent, std::move(name));
  engine::RectTransform::Ensure(o).Stretch();
  o.AddComponent<engine::SafeArea>();
  return o;
}

// Shared by the template and the main canvas scene, so both produce the same children under the
// root.
void BuildStaticMainCanvas(SceneObject& root) {
  FullScreenCanvas(root, 30, engine::RenderMode::ScreenSpaceOverlay);
  SceneObject& safeArea = Child(root, "SafeArea");
  engine::RectTransform::Ensure(safeArea).Stretch();
  safeArea.AddComponent<engine::SafeArea>();
  // Development shortcuts; switched off by the canvas at start.
  SceneObject& cheats = Child(safeArea, "CheatButtons");
  Place(cheats, {0, 1}, {300, 600}, {160, -400});
  std::vector<SceneObject*> buttons;
  const char* names[] = {"CheatMoneyButton", "CheatGoldButton", "CheatMetaButton"};
  const char* labels[] = {"+Money", "+Gold", "Meta"};
  for (int i = 0; i < 3; ++i) {
    // The anchors step down the 600 high column: 1.0, 0.7 and 0.4. Each step is 0.3 * 600 = 180
    // units and a button is 160 high, which leaves a gap of 20.
    engine::Button& b = LabelledButton(cheats, names[i], labels[i], {0.5f, 1.0f - 0.3f * static_cast<float>(i)});
    buttons.push_back(&b.GetSceneObject());
  }
  // Added after the loop because the constructor takes the finished list of button objects.
  root.AddComponent<StaticMainCanvas>(std::move(buttons));
}

void BuildGameOpenLoading(SceneObject& root) {
  FullScreenCanvas(root, 1000, engine::RenderMode::ScreenSpaceOverlay);
  Backdrop(root, "Background", {0.1f, 0.12f, 0.16f, 1});
  Label(root, "LoadingTitle", "Presswork", {0.5f, 0.6f}, {900, 200}, 110);
  SceneObject& sliderObject = Child(root, "LoadingSlider");
  Place(sliderObject, {0.5f, 0.3f}, {800, 60});
  sliderObject.AddComponent<engine::Image>().SetColor({0.25f, 0.25f, 0.3f, 1});
  SceneObject& fill = Backdrop(sliderObject, "Fill", {0.95f, 0.75f, 0.2f, 1});
  auto& slider = sliderObject.AddComponent<engine::Slider>();
  // The bar only reports progress, so the player must not be able to drag it.
  slider.SetInteractable(false);
  // The slider shows its value through this rect, so the fill has to be a child of the slider
  // object and exist before this call.
  slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
  engine::Text& percentage = Label(root, "PercentageText", "0%", {0.5f, 0.25f}, {400, 100}, 60);
  root.AddComponent<GameOpenLoading>(&slider, &percentage);
}

}  // namespace

engine::Template MainMenuWindowTemplate() {
  return WindowOf<MainMenuWindow>("MainMenuWindow", 0, [](SceneObject& root, MainMenuWindow&) {
    Label(root, "Title", "Presswork", {0.5f, 0.8f}, {900, 200}, 110);
  });
}

engine::Template GamePlayWindowTemplate() {
  return WindowOf<GamePlayWindow>("GamePlayWindow", 0, [](SceneObject& root, GamePlayWindow&) {
    // The label hangs from the top centre of the place made for it; the next line moves it 50
    // units down from that edge.
    engine::Text& text = Label(AddLevelLabelPlace(root), "LevelText", "Level 1", {0.5f, 1}, {600, 64}, 44);
    engine::RectTransform::Ensure(text.GetSceneObject()).SetAnchoredPosition({0, -50});
    root.AddComponent<LevelPanel>(&text);
    AddCurrencyDisplay(root);
    // Each of these three buttons gets a stretched safe area of its own, so its builder can anchor
    // against the full usable area without regard to the others.
    AddMenuUpgradeHudButton(SafeAreaChild(root, "MenuUpgradeSafeArea"));
    AddMarketplaceHudButton(SafeAreaChild(root, "MarketplaceSafeArea"));
    AddSettingsHudButton(SafeAreaChild(root, "SettingsSafeArea"));
    AddInvestorCursor(root);
    AddRewardedPanel(root);
    // The hand is given a function and not a list, because the meta layer is created
    // asynchronously and can be replaced on a currency turn. Transforms collected while the window
    // is built could be missing or outdated later.
    AddTutorialHand(root).SetMetaHandTransforms([] {
      MetaSystem* meta = Vantor::FindSystem<MetaSystem>();
      // Without a meta system or a current layer the answer is an empty list, so the hand simply
      // has no meta targets.
      return meta && meta->CurrentMeta() ? meta->CurrentMeta()->TutorialHandTransforms() : std::vector<engine::Transform*>{};
    });
  });
}

engine::Template GameWonWindowTemplate() {
  return WindowOf<GameWonWindow>("GameWonWindow", 10, [](SceneObject& root, GameWonWindow& window) {
    Backdrop(root, "Background", {0, 0, 0, 0.6f});
    Label(root, "Title", "Level Complete!", {0.5f, 0.65f}, {900, 200}, 96);
    engine::Button& next = LabelledButton(root, "NextButton", "Next", {0.5f, 0.35f});
    // The listener holds a Ref, not the raw reference, so a click that arrives after the window
    // was destroyed finds null and does nothing.
    next.onClick.AddListener([w = engine::Ref<GameWonWindow>(&window)] {
      if (w) w->_NextButton();
    });
  });
}

// Built like the won window, with a dimming backdrop at 60% opacity, plus a blocker that the
// window itself controls.
engine::Template GameFailedWindowTemplate() {
  return WindowOf<GameFailedWindow>("GameFailedWindow", 10, [](SceneObject& root, GameFailedWindow& window) {
    Backdrop(root, "Background", {0, 0, 0, 0.6f});
    Label(root, "Title", "Level Failed", {0.5f, 0.65f}, {900, 200}, 96);
    engine::Button& retry = LabelledButton(root, "RetryButton", "Retry", {0.5f, 0.35f});
    retry.onClick.AddListener([w = engine::Ref<GameFailedWindow>(&window)] {
      if (w) w->_RetryButton();
    });
    // Swallows touches while the level reloads.
    SceneObject& blocker = Backdrop(root, "Blocker", {0, 0, 0, 0});
    // Starts inactive, since an active blocker would cover the Retry button from the beginning.
    // The window receives the pointer so that it can switch it on.
    blocker.SetActive(false);
    window.SetBlockerObject(&blocker);
  });
}

engine::Template LoadingWindowTemplate() {
  return WindowOf<LoadingWindow>("LoadingWindow", 100, [](SceneObject& root, LoadingWindow&) {
    // Fully opaque, unlike the 0.6 backdrops of the result windows, so nothing of the scene shows
    // through while it loads.
    Backdrop(root, "Background", {0.1f, 0.12f, 0.16f, 1});
    Label(root, "LoadingText", "Loading...", {0.5f, 0.5f}, {900, 200}, 96);
  });
}

// Written without WindowOf because the window's constructor needs the panel's group, rect and
// text, which have to be created first.
engine::Template ToastMessageWindowTemplate() {
  return {"ToastMessageWindow", [](SceneObject& root) {
            // Must come first: the canvas group fetched from the root in the next statement is not
            // added anywhere in this function.
            FullScreenCanvas(root, 50);
            // The toast never takes touches from what lies below.
            root.GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
            SceneObject& panel = Child(root, "TextPanel");
            auto& panelRect = Place(panel, {0.5f, 0.5f}, {900, 160});
            // A second group, separate from the root's: the root's group governs touches, this one
            // the panel's opacity. Alpha 0 keeps the panel invisible until the window raises it.
            auto& group = panel.AddComponent<engine::CanvasGroup>();
            group.SetAlpha(0);
            panel.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.7f});
            engine::Text& text = Label(panel, "ToastText", "", {0.5f, 0.5f}, {860, 140}, 56);
            auto& window = root.AddComponent<ToastMessageWindow>(&group, &panelRect, &text);
            window.SetCameraRenderMode(engine::RenderMode::ScreenSpaceCamera);
          }};
}

engine::Template StaticMainCanvasTemplate() { return {"StaticMainCanvas", BuildStaticMainCanvas}; }

engine::Template GameOpenLoadingTemplate() { return {"GameOpenLoading", BuildGameOpenLoading}; }

// Each entry ties a window type to the template that builds it, so a new framework window needs a
// line here. The opening loading screen is not in the list; the main canvas scene builds it.
std::vector<WindowTemplate> FrameworkWindowTemplates() {
  return {WindowTemplate::Of<MainMenuWindow>(MainMenuWindowTemplate()),
          WindowTemplate::Of<GamePlayWindow>(GamePlayWindowTemplate()),
          WindowTemplate::Of<GameWonWindow>(GameWonWindowTemplate()),
          WindowTemplate::Of<GameFailedWindow>(GameFailedWindowTemplate()),
          WindowTemplate::Of<LoadingWindow>(LoadingWindowTemplate()),
          WindowTemplate::Of<ToastMessageWindow>(ToastMessageWindowTemplate()),
          WindowTemplate::Of<StaticMainCanvas>(StaticMainCanvasTemplate()),
          WindowTemplate::Of<SwipeHandTutorial>(SwipeHandTutorialTemplate())};
}

// Creates the roots in the given scene and runs the builders on them without going through
// templates. The names repeat those of the templates, so lookups by name work for either origin.
void BuildMainCanvasScene(engine::Scene& scene) {
  BuildStaticMainCanvas(SceneObject::CreateIn(scene, "StaticMainCanvas"));
  BuildGameOpenLoading(SceneObject::CreateIn(scene, "GameOpenLoading"));
}

}  // namespace presswork
