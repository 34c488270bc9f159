#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <cmath>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "ScreenRects.h"
#include "engine/core/Find.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "src/display/RateUsPopUp.h"
#include "src/app/windows/PopUpSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/input/IClickable.h"
#include "src/automation/Finger.h"
#include "src/camera/LevelCamera.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/production/MachinesManager.h"
#include "src/production/PressMachine.h"
#include "src/production/factory/FactoryLayout.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/CurrencySwitchButtons.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/town/LivingTownBuilding.h"
#include "src/progression/TutorialSystem.h"
#include "src/town/LivingTownWorkerArea.h"
#include "src/tutorial/MetaTutorialEvents.h"
#include "src/town/TownTemplate.h"
#include "src/display/OfflineEarningPopUp.h"
#include "src/town/LivingTownBuildingUnlockButton.h"
#include "src/town/LivingTownClaimButtons.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/app/states/GameStateSystem.h"
#include "src/framework/save/Saver.h"

namespace presswork {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector3;

// A tappable world button: the box its collider spans in the world, and the group it belongs
// to. Buttons of one group never show together (a buy button and the rewarded stand-in that
// takes its place, or the buttons of one town building, each shown in its own state).
struct WorldButton {
  std::string path;
  const engine::SceneObject* group = nullptr;
  std::array<Vector3, 8> corners;
};

bool IsClickable(const engine::SceneObject& o) {
  for (const auto& c : o.Components())
    if (dynamic_cast<const IClickable*>(c.get())) return true;
  return false;
}

WorldButton Describe(const engine::SceneObject& o, const engine::BoxCollider& box, const engine::SceneObject* group) {
  WorldButton b{automation::PathOf(o), group, {}};
  const Vector3 half = box.Size() * 0.5f;
  int i = 0;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        b.corners[static_cast<size_t>(i++)] =
            o.GetTransform().TransformPoint(box.Center() + Vector3{sx * half.x, sy * half.y, sz * half.z});
  return b;
}

// The group of a town button: its building (or the worker area), whose state shows one of its
// buttons at a time.
const engine::SceneObject* TownGroup(const engine::SceneObject& o) {
  if (const auto* building = o.GetComponentInParent<LivingTownBuilding>()) return &building->GetSceneObject();
  if (const auto* area = o.GetComponentInParent<LivingTownWorkerArea>()) return &area->GetSceneObject();
  return nullptr;
}

// The world buttons a player can see now, with the rewarded stand-ins that may take a shown
// buy button's place, and every button of every town building whatever its state: buildings
// stand in any mix of states.
std::vector<WorldButton> TappableButtons() {
  std::vector<WorldButton> out;
  engine::ForEachSceneObject(true, [&](engine::SceneObject& o) {
    const auto* box = o.GetComponent<engine::BoxCollider>();
    if (!box || !IsClickable(o)) return false;
    if (const engine::SceneObject* town = TownGroup(o)) {
      out.push_back(Describe(o, *box, town));
      return false;
    }
    const engine::Transform* holder = o.GetTransform().Parent();
    bool shown = o.ActiveInHierarchy() && box->IsEnabled();
    if (!shown && o.GetComponent<RewardedWorldUIButton>() && holder) {
      // Offered in place of its buy button while that one is shown.
      if (const engine::Transform* buy = holder->Find("UpgradeWorldUIButton"))
        shown = buy->GetSceneObject().ActiveInHierarchy();
    }
    if (shown) out.push_back(Describe(o, *box, holder ? &holder->GetSceneObject() : nullptr));
    return false;
  });
  return out;
}

struct Box2 {
  float x0, y0, x1, y1;
};

bool Overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0) > 1e-3f; }

float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A thumb's reach on a phone, and the smallest price a player reads there, in CSS pixels; the
// desktop window's pixels are CSS pixels, so the same numbers hold for every size below.
constexpr float kThumb = 44;
constexpr float kSmallestText = 12;

struct ScreenSize {
  int width, height;
};
constexpr std::array<ScreenSize, 3> kSizes{{{540, 960}, {390, 844}, {960, 540}}};

// Something a finger can tap, where it shows now.
struct Tappable {
  const SceneObject* object = nullptr;
  std::string path;
  Rect rect;
};

bool InWorld(const SceneObject& o) {
  const engine::Canvas* canvas = engine::Canvas::Nearest(o);
  return !canvas || canvas->RootCanvas()->GetRenderMode() == engine::RenderMode::WorldSpace;
}

// A button of the interface (shown, not faded out) or a world clickable whose collider takes
// touches: whatever any part of the game puts up, so that new buttons are walked too.
bool TakesTaps(const SceneObject& o) {
  if (const auto* button = o.GetComponent<engine::Button>(); button && button->IsActiveAndEnabled())
    return engine::CanvasGroup::EffectiveAlpha(o) > 0;
  if (!IsClickable(o)) return false;
  const auto* box = o.GetComponent<engine::BoxCollider>();
  return box && box->IsActiveAndEnabled();
}

// Every tappable element whose middle shows on the screen, but the full-screen layers (the
// input surface, a pop-up's background): a tap anywhere else reaches them, and they lie under
// everything by design.
std::vector<Tappable> TappablesOnScreen() {
  const auto w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  std::vector<Tappable> out;
  engine::ForEachSceneObject(false, [&](SceneObject& o) {
    if (!TakesTaps(o)) return false;
    const std::optional<Rect> rect = automation::ScreenRectOf(o);
    if (!rect) return false;
    if (rect->width >= w * 0.9f && rect->height >= h * 0.9f) return false;
    const engine::Vector2 c = rect->Center();
    if (c.x < 0 || c.y < 0 || c.x > w || c.y > h) return false;
    // Behind an open pop-up's background a touch reaches the pop-up: nothing there is tappable.
    if (const SceneObject* hit = automation::TouchTargetAt(c); hit && !automation::ReachesTheView(c) && !InWorld(*hit))
      if (const auto rt = automation::ScreenRectOf(*hit); rt && rt->width >= w * 0.9f && rt->height >= h * 0.9f &&
                                                          !hit->GetTransform().IsChildOf(o.GetTransform()))
        return false;
    out.push_back({&o, automation::PathOf(o), *rect});
    return false;
  });
  return out;
}

// How tall the text's letters show, in screen pixels.
float TextPixels(const engine::Text& text) {
  const SceneObject& o = text.GetSceneObject();
  if (!InWorld(o)) {
    const auto* rt = o.GetComponent<engine::RectTransform>();
    const float local = rt ? rt->GetRect().height : 0;
    return local > 0 ? text.FontSize() * rt->ScreenRect().height / local : text.FontSize();
  }
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Transform& t = o.GetTransform();
  const Vector3 a = camera->WorldToScreenPoint(t.TransformPoint({0, 0, 0}));
  const Vector3 b = camera->WorldToScreenPoint(t.TransformPoint({0, text.FontSize(), 0}));
  return std::hypot(b.x - a.x, b.y - a.y);
}

// The width of the text's widest line in ems, from the advances of the game's font (DejaVu
// Sans); an inline icon is a square of one em, other tags take no room.
float TextEms(const engine::Text& text) {
  static constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr float kUpperEms[] = {0.684f, 0.686f, 0.698f, 0.770f, 0.632f, 0.575f, 0.775f, 0.752f, 0.295f,
                                        0.295f, 0.656f, 0.557f, 0.863f, 0.748f, 0.787f, 0.603f, 0.787f, 0.695f,
                                        0.635f, 0.611f, 0.732f, 0.684f, 0.989f, 0.685f, 0.611f, 0.685f};
  static constexpr float kLowerEms[] = {0.613f, 0.635f, 0.550f, 0.635f, 0.615f, 0.352f, 0.635f, 0.634f, 0.278f,
                                        0.278f, 0.579f, 0.278f, 0.974f, 0.634f, 0.612f, 0.635f, 0.635f, 0.411f,
                                        0.521f, 0.392f, 0.634f, 0.592f, 0.818f, 0.592f, 0.592f, 0.525f};
  const std::string& written = text.GetText();
  float widest = 0, line = 0;
  for (size_t i = 0; i < written.size(); ++i) {
    const char ch = written[i];
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '<' && text.RichTextEnabled()) {
      const size_t end = written.find('>', i);
      if (end != std::string::npos) {
        if (written.compare(i, 7, "<sprite") == 0) line += 1;
        i = end;
        continue;
      }
    }
    if (ch == '\n') {
      widest = std::max(widest, line);
      line = 0;
    } else if (c >= 'a' && c <= 'z') {
      line += kLowerEms[c - 'a'];
    } else if (const size_t at = kUpper.find(ch); at != std::string_view::npos) {
      line += kUpperEms[at];
    } else {
      line += c == '.' || c == ',' || c == ' ' ? 0.318f : 0.636f;  // digits, '$' and the rest as wide as a digit
    }
  }
  return std::max(widest, line);
}

// The texts an element shows on itself.
std::vector<const engine::Text*> TextsOf(const SceneObject& element) {
  std::vector<const engine::Text*> out;
  engine::ForEachSceneObject(false, [&](SceneObject& o) {
    if (!o.GetTransform().IsChildOf(element.GetTransform())) return false;
    const auto* text = o.GetComponent<engine::Text>();
    if (text && text->IsActiveAndEnabled() && !text->PlainText().empty()) out.push_back(text);
    return false;
  });
  return out;
}

using test::Overlap;

// The smallest tappable element and price text met, per screen size, for the report.
struct Smallest {
  float side = 1e9f, text = 1e9f;
  std::string sideAt, textAt;
};

class WorldButtonLayoutTest : public test::FactoryTest {
 protected:
  static std::string PressPath(int k) { return "PressMachines/PressMachine" + std::to_string(k); }

  // No two world boxes of buttons of different groups overlap.
  static void ExpectApartInTheWorld(const std::vector<WorldButton>& buttons, const std::string& when) {
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const WorldButton &a = buttons[i], &b = buttons[j];
        if (a.group && a.group == b.group) continue;
        bool apart = false;
        for (int axis = 0; axis < 3 && !apart; ++axis) {
          float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
          for (const Vector3& c : a.corners) a0 = std::min(a0, Axis(c, axis)), a1 = std::max(a1, Axis(c, axis));
          for (const Vector3& c : b.corners) b0 = std::min(b0, Axis(c, axis)), b1 = std::max(b1, Axis(c, axis));
          apart = !Overlap(a0, a1, b0, b1);
        }
        EXPECT_TRUE(apart) << when << ": " << a.path << " and " << b.path << " overlap in the world";
      }
  }

  // Seen through the level camera from every place the player can pan it to (a grid over the
  // floor and the town, framed as the camera frames a point), in portrait and in landscape, no
  // two buttons of different groups on the screen cover each other.
  void ExpectApartOnScreen(const std::vector<WorldButton>& buttons, const std::string& when) {
    auto& target = Part<LevelCameraTarget>("Factory/CameraRig/CameraTarget");
    auto& rig = Part<LevelCamera>("Factory/CameraRig/LevelCamera");
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    std::set<std::string> reported;
    const Vector3 playerView = target.GetTransform().Position();
    for (const auto [w, h] : {std::array<int, 2>{540, 960}, std::array<int, 2>{960, 540}}) {
      engine::Screen::SetSize(w, h);
      for (float x = -40; x <= 50; x += 10)
        for (float z = 0; z <= 126; z += 2) {
          target.SetPosition(target.FramingPositionFor({x, 0, z}), true);
          rig.SnapToTarget();
          std::vector<std::pair<const WorldButton*, Box2>> seen;
          for (const WorldButton& b : buttons) {
            Box2 r{1e9f, 1e9f, -1e9f, -1e9f};
            bool inFront = true;
            for (const Vector3& c : b.corners) {
              const Vector3 p = camera->WorldToScreenPoint(c);
              inFront = inFront && p.z > camera->NearClipPlane();
              r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
            }
            if (inFront && r.x1 > 0 && r.y1 > 0 && r.x0 < static_cast<float>(w) && r.y0 < static_cast<float>(h))
              seen.emplace_back(&b, r);
          }
          for (size_t i = 0; i < seen.size(); ++i)
            for (size_t j = i + 1; j < seen.size(); ++j) {
              const WorldButton &a = *seen[i].first, &b = *seen[j].first;
              if (a.group && a.group == b.group) continue;
              const Box2 &ra = seen[i].second, &rb = seen[j].second;
              if (!Overlap(ra.x0, ra.x1, rb.x0, rb.x1) || !Overlap(ra.y0, ra.y1, rb.y0, rb.y1)) continue;
              if (reported.insert(a.path + " | " + b.path).second)
                ADD_FAILURE() << when << ": " << a.path << " and " << b.path << " cover each other on a " << w
                              << "x" << h << " screen (camera framing x " << x << ", z " << z << ")";
            }
        }
    }
    engine::Screen::ClearSize();
    target.SetPosition(playerView, true);
    rig.SnapToTarget();
  }

  void ExpectApart(const std::string& when) {
    const std::vector<WorldButton> buttons = TappableButtons();
    ASSERT_FALSE(buttons.empty()) << when;
    ExpectApartInTheWorld(buttons, when);
    ExpectApartOnScreen(buttons, when);
  }

  // The first press machine and its first print level, which end the guided start. Only the
  // layout that follows is under test, so they are written to the save as the game keeps them
  // (with the guided steps they close) and the game comes back from it, playing if it was.
  void StartTheFloor() {
    const bool playing = Vantor::GetSystem<GameStateSystem>()->IsGamePlaying();
    Object("PressMachines/Press0Unlock")->GetComponent<Saver>()->SetValue<bool>(UnlockButton::kUnlockedKey, true);
    Object(PressPath(0) + "/Press0Print0Upgrade")
        ->GetComponent<Saver>()
        ->SetValue<int32_t>(PrintMachineUpgradeButton::kLevelKey, 1);
    auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
    tutorial->CompletedPressMachineTutorial();
    tutorial->CompletedPrintMachineTutorial();
    Close();
    if (playing) LaunchAndPlay();
    else Launch();
    ASSERT_TRUE(Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").IsUnlocked());
    ASSERT_EQ(Part<PrintMachineUpgradeButton>(PressPath(0) + "/Press0Print0Upgrade").CurrentUpgradeLevel(), 1);
    Wallet().SetBalance(CurrencyType::Money, 1e13);
  }

  // A finger's tap on the middle of a world button, where the camera shows it now.
  void Tap(const engine::SceneObject& button) {
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto* box = button.GetComponent<engine::BoxCollider>();
    const Vector3 p = camera->WorldToScreenPoint(button.GetTransform().TransformPoint(box->Center()));
    ASSERT_TRUE(p.z > 0 && p.x > 0 && p.y > 0 && p.x < static_cast<float>(engine::Screen::Width()) &&
                p.y < static_cast<float>(engine::Screen::Height()))
        << automation::PathOf(button) << " is not on screen";
    engine::Input::QueuePointerDown(0, {p.x, p.y});
    Frames(1);
    engine::Input::QueuePointerUp(0, {p.x, p.y});
    Frames(1);
  }

  // Every band, press machine and print machine bought, each through its own unlock button.
  void OpenTheWholeFloor() {
    Wallet().SetBalance(Wallet().ActiveCurrencyType(), 1e30);
    for (Band* band : Part<BandManager>("Bands").Bands())
      if (BandUnlockButton* unlock = band->GetBandUnlockButton()) unlock->Unlock();
    Run(0.5);
    for (const MachineUnlockData& record : Part<MachinesManager>("Factory").UnlockDatas()) {
      if (record.pressMachineUnlockButton) record.pressMachineUnlockButton->Unlock();
      for (PrintMachine* print : record.pressMachine->PrintMachines())
        if (PrintMachineUnlockButton* unlock = print->UnlockButton()) unlock->Unlock();
    }
    Run(0.5);
    AnswerRatingLater();
  }
  // The third press machine opened asks for a rating; the window would cover the floor.
  void AnswerRatingLater() {
    if (auto* popUps = Vantor::FindSystem<PopUpSystem>())
      if (RateUsPopUp* rating = popUps->Get<RateUsPopUp>()) rating->Later();
    Run(0.5);
  }

  // Every tappable element on the screen now is as large as a thumb, its texts readable and
  // inside it, and none lies over another.
  void ExpectThumbSized(const std::string& when, Smallest& smallest, bool someShow = true) {
    const std::string where = when + " on " + std::to_string(engine::Screen::Width()) + "x" +
                              std::to_string(engine::Screen::Height());
    const std::vector<Tappable> all = TappablesOnScreen();
    if (someShow) {
      EXPECT_FALSE(all.empty()) << where;
    }
    for (size_t i = 0; i < all.size(); ++i) {
      const Tappable& a = all[i];
      const float side = std::min(a.rect.width, a.rect.height);
      if (side < smallest.side) smallest = {side, smallest.text, a.path, smallest.textAt};
      EXPECT_GE(side, kThumb) << where << ": " << a.path << " is " << a.rect.width << "x" << a.rect.height << " px";
      for (const engine::Text* text : TextsOf(*a.object)) {
        const float px = TextPixels(*text);
        const std::string textPath = automation::PathOf(text->GetSceneObject());
        if (px < smallest.text) smallest.text = px, smallest.textAt = textPath;
        EXPECT_GE(px, kSmallestText) << where << ": " << textPath << " (\"" << text->PlainText() << "\") is "
                                     << px << " px tall";
        EXPECT_LE(TextEms(*text) * px, a.rect.width) << where << ": " << textPath << " (\"" << text->PlainText()
                                                     << "\") runs out of its button, " << a.rect.width << " px wide";
      }
      for (size_t j = i + 1; j < all.size(); ++j) {
        const Tappable& b = all[j];
        // A button within a button (a tab's badge) is one target.
        if (a.object->GetTransform().IsChildOf(b.object->GetTransform()) ||
            b.object->GetTransform().IsChildOf(a.object->GetTransform()))
          continue;
        EXPECT_FALSE(Overlap(a.rect, b.rect)) << where << ": " << a.path << " and " << b.path << " overlap";
      }
    }
  }

  // The view the player gets of a world point: the place the camera frames it from.
  void Frame(Vector3 point) {
    auto& target = Part<LevelCameraTarget>("Factory/CameraRig/CameraTarget");
    target.SetPosition(target.FramingPositionFor(point), true);
    Part<LevelCamera>("Factory/CameraRig/LevelCamera").SnapToTarget();
    Frames(1);
  }
  // The factory view, or the same view of a press machine further on.
  void FrameThePressMachine(int press) {
    auto& target = Part<LevelCameraTarget>("Factory/CameraRig/CameraTarget");
    target.SetPosition(Object("Factory/CameraRig/FactoryView")->GetTransform().Position() +
                           Vector3{0, 0, FactoryLayout::kPressMachineSpacing * static_cast<float>(press)},
                       true);
    Part<LevelCamera>("Factory/CameraRig/LevelCamera").SnapToTarget();
    Frames(1);
  }
  // Launched and started by the first touch, so that the gameplay window shows its buttons.
  // The loading curtain has lifted by then.
  void LaunchAndPlay(double clockOffsetSeconds = 0) {
    Launch(clockOffsetSeconds);
    Run(3);
    Vantor::GetSystem<GameStateSystem>()->StartGame();
    Run(1);
  }
};

// The first minutes of the floor, purchase by purchase, then the whole floor open; the town's
// buttons beside it at each step.
TEST_F(WorldButtonLayoutTest, FactoryAndTownButtonsNeverCoverEachOther) {
  Launch();
  ExpectApart("a fresh floor");
  StartTheFloor();
  ExpectApart("the first press machine");
  Part<BandUnlockButton>("Bands/Band0/Band0").Onclick();
  Run(0.5);
  ExpectApart("the second band, its print machine offered");
  Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock").Onclick();
  Part<PressMachineUnlockButton>("PressMachines/Press1Unlock").Onclick();
  Run(0.5);
  ExpectApart("the second print machine and press machine");
  OpenTheWholeFloor();
  ExpectApart("the whole floor");
  // The investor out in the yard, its button beside the floor's.
  auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
  tutorial->CompletedWarehouseTutorial();
  tutorial->CompletedBuildTutorial();
  for (int i = 0; i < 2; ++i) BuildConstructionProductStateEvent::Create().Send();
  Run(2);
  ASSERT_TRUE(Object("InvestorManager/Investor")->ActiveInHierarchy());
  ExpectApart("the investor out");
}

// After the turn to Crypto the floor starts over: its buttons are offered again one by one and
// must lie apart as on the first floor, also when the game comes back from the save.
TEST_F(WorldButtonLayoutTest, AfterATurnTheOfferedButtonsLieApart) {
  Launch();
  StartTheFloor();
  OpenTheWholeFloor();
  Wallet().SetBalance(CurrencyType::Money, data.machines.CurrencyTurnPrice(CurrencyType::Money));
  Part<ChangeActiveCurrencyButton>("Factory/CurrencyTurnButtons/CurrencyTurnStep0").Onclick();
  Run(2);
  ASSERT_EQ(Wallet().ActiveCurrencyType(), CurrencyType::Crypto);
  Wallet().SetBalance(CurrencyType::Crypto, 1e9);
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  Part<PressMachineUnlockButton>("PressMachines/Press1Unlock").Onclick();
  Run(0.5);
  AnswerRatingLater();
  Part<BandUnlockButton>("Bands/Band0/Band0").Onclick();
  Run(0.5);
  ExpectApart("in Crypto, the second band open");

  // The lane bought with Money is offered again: a tap on its unlock button buys the lane, not a
  // level of the machine.
  engine::Screen::SetSize(540, 960);
  Run(0.5);
  auto& unlock = Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock");
  auto& upgrade = Part<PrintMachineUpgradeButton>(PressPath(0) + "/Press0Print1Upgrade");
  Tap(*Object(PressPath(0) + "/Press0Print1Unlock/UpgradeWorldUIButton"));
  EXPECT_TRUE(unlock.IsUnlocked()) << "one tap unlocks the lane";
  EXPECT_EQ(upgrade.CurrentUpgradeLevel(), 0) << "and buys no level";
  engine::Screen::ClearSize();
  Close();
  Launch();
  ExpectApart("in Crypto, back from the save");
}

// At the start, with the whole floor open (framed press machine by press machine), and over the
// town, in portrait, on a phone and in landscape.
TEST_F(WorldButtonLayoutTest, EveryTappableElementIsThumbSizedReadableAndApart) {
  for (const ScreenSize size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    device.screenWidth = size.width;
    device.screenHeight = size.height;
    LaunchAndPlay();
    Smallest smallest;
    ExpectThumbSized("a fresh floor", smallest);

    StartTheFloor();
    OpenTheWholeFloor();
    // Back from the save, which also brings the town's worker area up to the floor's state.
    Close();
    LaunchAndPlay();
    for (int press = 0; press < FactoryLayout::kPressMachineCount; ++press) {
      FrameThePressMachine(press);
      ExpectThumbSized("the whole floor at press machine " + std::to_string(press), smallest);
    }
    Frame(FactoryLayout::kCurrencyTurnButton);
    ExpectThumbSized("the whole floor at the currency turn", smallest);

    const TownRoot* town = engine::FindObjectOfType<TownRoot>();
    ASSERT_NE(town, nullptr);
    Frame(town->GetParts().workerArea->GetTransform().Position());
    ExpectThumbSized("the town's worker area", smallest);
    for (const LivingTownBuilding* building : town->GetParts().buildings) {
      Frame(building->GetTransform().Position());
      // A building shows no button while it waits for the buildings it needs.
      ExpectThumbSized("the town at " + building->GetSceneObject().Name(), smallest, false);
    }
    // The first house built while the game was closed, offering its population; the next
    // buildings offered for sale beside it. Only the layout is under test here, so the town's
    // progress is written to the save as the game keeps it rather than bought.
    Saver* area = town->GetParts().workerArea->GetComponent<Saver>();
    Saver* house = town->GetParts().buildings.front()->GetComponent<Saver>();
    ASSERT_TRUE(area && house);
    area->SetValue<int32_t>(LivingTownWorkerArea::CONSTRUCTION_STATE_SAVE_KEY,
                            static_cast<int32_t>(ConstructionState::Production));
    house->SetValue<int32_t>(LivingTownBuilding::CONSTRUCTION_STATE_SAVE_KEY,
                             static_cast<int32_t>(ConstructionState::ConstructionComplete));
    const double away = engine_->GetPlatform().ClockOffset() + 3600;
    Close();
    LaunchAndPlay(away);
    ExpectThumbSized("back after an hour", smallest);
    if (OfflineEarningPopUp* offline = engine::FindObjectOfType<OfflineEarningPopUp>(); offline && offline->IsVisible()) {
      offline->ClaimButton();
      Run(2);
    }
    const TownRoot* back = engine::FindObjectOfType<TownRoot>();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetParts().buildings.front()->State(), ConstructionState::ConstructionComplete);
    for (const LivingTownBuilding* building : back->GetParts().buildings) {
      Frame(building->GetTransform().Position());
      ExpectThumbSized("the town, its first house built, at " + building->GetSceneObject().Name(), smallest, false);
    }
    EXPECT_NE(engine::FindObjectOfType<LivingTownPopulationClaimButton>(), nullptr) << "the house offers its population";
    std::cout << "[ smallest ] " << size.width << "x" << size.height << ": tappable " << smallest.side << " px ("
              << smallest.sideAt << "), text " << smallest.text << " px (" << smallest.textAt << ")\n";
    Close();
    std::filesystem::remove_all(folder);
    folder = test::FreshTestFolder("factory");
  }
}

}  // namespace
}  // namespace presswork
