/*
 * Drives the upgrade menu through simulated touches and judges each step by what the game shows or
 * holds afterwards. Buying runs in a fixed order: open the menu, show the right tab, tap the buy
 * button, and the first step that does not end in Done ends the purchase with its result. The menu
 * is looked up afresh through the pop-up system for each operation, so the object keeps only the
 * engine and the frame step. Waiting means running engine frames, so game time moves on during
 * these calls. Closing depends on none of the buying steps.
 */
#include "src/automation/MenuShopper.h"

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/automation/Finger.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/menu/MenuUpgradeButton.h"
#include "src/progression/menu/MenuUpgradePopUp.h"
#include "src/progression/menu/UpgradeLayoutTabControl.h"

namespace presswork::automation {

namespace {

// The full path FindByPath takes; the same text names the button in the error messages.
constexpr const char* kHudButton = "GamePlayWindow/MenuUpgradeSafeArea/MenuUpgradeButton";
// The pop-up opens and closes with a short animation; longer than this and the tap did nothing.
constexpr double kMostOpenSeconds = 1.5;
// A drag moves the finger at most half a screen, so three of them cover up to one and a half
// screen heights.
constexpr int kMostListDrags = 3;
// Divided by the frame step to get the number of drag steps: 1/32 s gives 9, while 1/8 s gives 2,
// which DragListToward raises to 4.
constexpr double kListDragSeconds = 0.3;

// Null for a menu on its way out, so that no step starts on one about to vanish. A visible menu
// that is still appearing does count, which is why Open waits for it to settle.
MenuUpgradePopUp* OpenMenu() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  MenuUpgradePopUp* menu = popUps ? popUps->Get<MenuUpgradePopUp>() : nullptr;
  return menu && menu->IsVisible() && !menu->IsDisappearing() ? menu : nullptr;
}

// Closed, or closing with its touch blocking off.
bool MenuGone() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  const MenuUpgradePopUp* menu = popUps ? popUps->Get<MenuUpgradePopUp>() : nullptr;
  // Not the opposite of OpenMenu: a disappearing menu is neither open nor gone, so Close keeps
  // running frames until the animation has ended.
  return !menu || (!menu->IsVisible() && !menu->IsAppearing() && !menu->IsDisappearing());
}

// Gives -1 without the upgrade system. TapBuyButton only compares two readings, so a missing
// system reads as no purchase.
int32_t LevelOf(MenuUpgradeType type) {
  MenuUpgradeSystem* upgrades = Vantor::FindSystem<MenuUpgradeSystem>();
  return upgrades ? upgrades->GetMenuUpgradeIndex(type) : -1;
}

// The entry of the type, in whichever list holds it; the shown one first.
MenuUpgradeButton* EntryOf(engine::SceneObject& menu, MenuUpgradeType type) {
  std::vector<MenuUpgradeButton*> entries;
  // Hidden entries are needed too: ShowTabOf reads the currency of an entry on the unselected tab
  // to learn which tab to open.
  menu.GetComponentsInChildren(entries, true);
  MenuUpgradeButton* hidden = nullptr;
  for (MenuUpgradeButton* entry : entries) {
    if (entry->Type() != type) continue;
    if (entry->GetSceneObject().ActiveInHierarchy()) return entry;
    if (!hidden) hidden = entry;
  }
  return hidden;
}

// Goes down one name at a time. A missing or inactive link turns the pointer null and the
// remaining names pass that null on, so for a non-empty list the result is either null or an
// object active in the hierarchy.
engine::SceneObject* ChildAt(engine::SceneObject& from, std::initializer_list<std::string_view> names) {
  engine::Transform* t = &from.GetTransform();
  for (std::string_view name : names) {
    t = t ? t->Find(name) : nullptr;
    if (t && !t->GetSceneObject().ActiveInHierarchy()) t = nullptr;
  }
  return t ? &t->GetSceneObject() : nullptr;
}

}  // namespace

MenuShopper::MenuShopper(engine::Engine& engine, double frameStep) : engine_(engine), frameStep_(frameStep) {}

bool MenuShopper::IsOpen() const { return OpenMenu() != nullptr; }

void MenuShopper::Wait(double seconds) {
  // Rounds up to whole frames: 0.2 s at a step of 0.125 s runs two. The step must be above zero,
  // since it alone moves the loop on.
  for (double t = 0; t < seconds; t += frameStep_) engine_.Frame(frameStep_);
}

// Tests before each frame, so a condition that already holds costs no game time, and once more at
// the end, so the effect of the last frame still counts.
template <class Done>
bool MenuShopper::WaitFor(double seconds, Done done) {
  for (double t = 0; t < seconds; t += frameStep_) {
    if (done()) return true;
    engine_.Frame(frameStep_);
  }
  return done();
}

// True means that the tap was sent, not that it did anything; callers check the effect themselves.
// When no touch point is found, nothing is tapped.
bool MenuShopper::TapReaching(const engine::SceneObject& object, std::string* error) {
  const auto point = TouchPointOf(object, PathOf(object), error);
  if (!point) return false;
  Tap(engine_, *point, frameStep_);
  return true;
}

MenuShopper::Outcome MenuShopper::Open(std::string* error) {
  if (IsOpen()) return Outcome::Done;
  const engine::SceneObject* button = FindByPath(kHudButton);
  if (!button) {
    if (error) *error = std::string(kHudButton) + " is not shown";
    return Outcome::Unreachable;
  }
  if (!TapReaching(*button, error)) return Outcome::Unreachable;
  if (!WaitFor(kMostOpenSeconds, [] { return OpenMenu() != nullptr; })) {
    if (error) *error = std::string(kHudButton) + " was tapped and the menu did not open";
    return Outcome::Missed;
  }
  // It grows into place after it shows; a finger waits for it to stand still.
  const engine::SceneObject& menu = OpenMenu()->GetSceneObject();
  // Empty at first, so standing still takes two readings one frame apart with equal position and
  // width. Running out of time here is no failure: the menu is already open and Open still returns
  // Done.
  std::optional<engine::Rect> last;
  WaitFor(kMostOpenSeconds, [&] {
    const engine::Transform* contents = menu.GetTransform().Find("Contents");
    const std::optional<engine::Rect> now = contents ? ScreenRectOf(contents->GetSceneObject()) : std::nullopt;
    const bool still = now && last && now->x == last->x && now->y == last->y && now->width == last->width;
    last = now;
    return still;
  });
  return Outcome::Done;
}

MenuShopper::Outcome MenuShopper::ShowTabOf(MenuUpgradePopUp& menu, MenuUpgradeType type, std::string* error) {
  engine::SceneObject& root = menu.GetSceneObject();
  const MenuUpgradeButton* entry = EntryOf(root, type);
  if (!entry) {
    if (error) *error = "the menu has no entry " + std::string(MenuUpgradeTypeName(type));
    return Outcome::Unreachable;
  }
  if (entry->GetSceneObject().ActiveInHierarchy()) return Outcome::Done;
  const UpgradeLayoutTabControl* tabs = root.GetComponent<UpgradeLayoutTabControl>();
  // Gold entries belong to the gold tab and entries of any other button type to the money tab.
  const TabButton wanted = entry->ButtonType() == MenuUpgradeButtonType::Gold ? TabButton::Gold : TabButton::Money;
  // If the wanted tab is already selected and the entry is still hidden, tapping its header would
  // not bring the entry up.
  if (!tabs || tabs->ShownTab() == wanted) {
    if (error) *error = "the shown tab does not list " + std::string(MenuUpgradeTypeName(type));
    return Outcome::Unreachable;
  }
  const engine::SceneObject* header =
      ChildAt(root, {"Contents", "Tabs", wanted == TabButton::Gold ? "GoldTabButton" : "MoneyTabButton"});
  if (!header) {
    if (error) *error = "the menu shows no header for the tab of " + std::string(MenuUpgradeTypeName(type));
    return Outcome::Unreachable;
  }
  if (!TapReaching(*header, error)) return Outcome::Unreachable;
  // Gives the tab one more frame to change before it is read.
  engine_.Frame(frameStep_);
  if (tabs->ShownTab() == wanted) return Outcome::Done;
  if (error) *error = PathOf(*header) + " was tapped and the tab did not change";
  return Outcome::Missed;
}

// Makes one drag and measures whether the element moved by at least a pixel. TapBuyButton calls it
// repeatedly and looks for a touch point after each drag.
bool MenuShopper::DragListToward(const engine::SceneObject& element) {
  const std::optional<engine::Rect> rect = ScreenRectOf(element);
  if (!rect) return false;
  const float height = static_cast<float>(engine::Screen::Height());
  const float width = static_cast<float>(engine::Screen::Width());
  // Up when it lies below the screen, down when above; at most half a screen at a time.
  const float move = rect->YMin() < 0 ? std::min(-rect->YMin() + height * 0.1f, height * 0.5f)
                     : rect->YMax() > height ? -std::min(rect->YMax() - height * 0.9f, height * 0.5f)
                                             : 0.0f;
  // On a screen 1000 high, a bottom edge at -50 gives a move of 150 and a top edge at 1200 gives
  // -300, which aims at leaving a tenth of the height free. Zero means the element crosses neither
  // edge, so scrolling is not what it lacks.
  if (move == 0) return false;
  // Centres the drag on the screen: a move of 150 on a height of 1000 runs from 425 to 575, and
  // the largest, 500, from 250 to 750, so both ends stay on the screen.
  const engine::Vector2 from{width * 0.5f, height * 0.5f - move * 0.5f};
  Drag(engine_, from, {from.x, from.y + move}, std::max(4, static_cast<int>(kListDragSeconds / frameStep_)), frameStep_);
  Wait(0.2);
  const std::optional<engine::Rect> after = ScreenRectOf(element);
  return after && std::abs(after->y - rect->y) >= 1;
}

MenuShopper::Outcome MenuShopper::TapBuyButton(MenuUpgradePopUp& menu, MenuUpgradeType type, std::string* error) {
  const MenuUpgradeButton* entry = EntryOf(menu.GetSceneObject(), type);
  engine::SceneObject* entryObject = entry ? &entry->GetSceneObject() : nullptr;
  engine::SceneObject* buy = entryObject ? ChildAt(*entryObject, {"BuyButton", "ActiveBuyButton"}) : nullptr;
  if (!buy) {
    if (error) *error = "the menu entry " + std::string(MenuUpgradeTypeName(type)) + " shows no price it can pay";
    return Outcome::Unreachable;
  }
  const std::string path = PathOf(*buy);
  // Tried before any drag, so a button that can already be touched leaves the list where it is.
  std::optional<engine::Vector2> point = TouchPointOf(*buy, path, error);
  for (int drag = 0; !point && drag < kMostListDrags; ++drag) {
    if (!DragListToward(*buy)) {
      if (error) *error += " (the list does not scroll)";
      return Outcome::Unreachable;
    }
    point = TouchPointOf(*buy, path, error);
  }
  if (!point) return Outcome::Unreachable;
  // Read after the dragging, whose frames also run the game, so that only a change across the tap
  // counts as the purchase.
  const int32_t before = LevelOf(type);
  Tap(engine_, *point, frameStep_);
  if (LevelOf(type) != before) return Outcome::Done;
  if (error) *error = path + " was tapped and bought nothing";
  return Outcome::Missed;
}

MenuShopper::Outcome MenuShopper::Buy(MenuUpgradeType type, std::string* error) {
  if (const Outcome opened = Open(error); opened != Outcome::Done) return opened;
  // Looked up again because Open ran frames while the menu settled, and it may have begun to close
  // in them.
  MenuUpgradePopUp* menu = OpenMenu();
  if (!menu) return Outcome::Missed;
  if (const Outcome shown = ShowTabOf(*menu, type, error); shown != Outcome::Done) return shown;
  return TapBuyButton(*menu, type, error);
}

MenuShopper::Outcome MenuShopper::Close(std::string* error) {
  MenuUpgradePopUp* menu = OpenMenu();
  if (!menu) return Outcome::Done;
  // Beside the menu: the pop-up's own background takes the touch there.
  const engine::SceneObject& background = menu->GetSceneObject();
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  const std::array<engine::Vector2, 8> beside{engine::Vector2{w * 0.03f, h * 0.5f}, {w * 0.97f, h * 0.5f},
                                              {w * 0.5f, h * 0.97f}, {w * 0.5f, h * 0.03f},
                                              {w * 0.03f, h * 0.97f}, {w * 0.97f, h * 0.97f},
                                              {w * 0.03f, h * 0.03f}, {w * 0.97f, h * 0.03f}};
  for (const engine::Vector2 point : beside) {
    // Only a point where the background itself would take the touch will do; elsewhere the tap
    // would press whatever lies on top. The points sit 3% in from the edges, sides first: on a
    // 1000 by 2000 screen the first is (30, 1000).
    if (TouchTargetAt(point) != &background) continue;
    Tap(engine_, point, frameStep_);
    // The first usable point decides the result; the others are not tried after a tap that failed
    // to close the menu.
    if (WaitFor(kMostOpenSeconds, MenuGone)) return Outcome::Done;
    if (error) *error = PathOf(background) + " was tapped beside the menu and it stayed open";
    return Outcome::Missed;
  }
  if (error) *error = PathOf(background) + " is covered everywhere beside the menu";
  return Outcome::Unreachable;
}

}  // namespace presswork::automation
