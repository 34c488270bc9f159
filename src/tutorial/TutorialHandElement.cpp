/*
 * Drives the tutorial's pointing hand and the camera work around it. Game events arrive at the
 * handlers, which advance the tutorial system and then call Guide for the next target, or Hide and
 * a timed camera show when a step is done. Guide starts the hand's pulse, sends the camera and
 * sets a hold mode; LateUpdate then keeps the hand on its target and decides whether the player's
 * camera input stays blocked. The hold mode and the held flag are shared by all of this, so a
 * camera show has to end in ReleaseCamera or in a new Guide.
 */
#include "src/tutorial/TutorialHandElement.h"

#include "engine/core/Find.h"

#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputCanvas.h"
#include "src/camera/CameraFraming.h"
#include "src/camera/LevelCamera.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/EventManager.h"
#include "src/progression/MetaEvents.h"
#include "src/production/MachineEvents.h"
#include "src/camera/CameraControlEvents.h"
#include "src/tutorial/MetaTutorialEvents.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

void SendCameraInput(bool enabled) { ToggleCameraInputEvent::Create(enabled).Send(); }
void SendCameraTo(engine::Vector3 position, bool instant = false) {
  SetCameraPositionEvent::Create(position, instant).Send();
}

engine::SceneObject* ObjectOf(engine::Transform* t) { return t ? &t->GetSceneObject() : nullptr; }

// "17" and " 17" read as 17; "17a" or "" do not.
bool ReadsAs(std::string_view id, int32_t value) {
  while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
  while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), parsed);
  // The comparison with the end of the text is what rejects "17a": from_chars reads 17, reports no
  // error and stops at the letter. An empty text fails with an error instead.
  return error == std::errc{} && end == id.data() + id.size() && parsed == value;
}

}  // namespace

TutorialHandElement::TutorialHandElement(engine::Text* text, engine::Image* handImage)
    : _text(text), handImage(handImage) {}

void TutorialHandElement::SetMoneyLineButtons(engine::Transform* pressMachineButton, engine::Transform* printArmButton,
                                              engine::Transform* bandButton) {
  tutorialPressMachineButton = ObjectOf(pressMachineButton);
  tutorialPrintArmButton = ObjectOf(printArmButton);
  tutorialBandButton = ObjectOf(bandButton);
}

// Null means that the hand points at nothing; PointAt relies on this to tell a fresh appearance
// from a change of target.
engine::Transform* TutorialHandElement::Target() const {
  engine::SceneObject* target = targetWorldPosition.Get();
  return target ? &target->GetTransform() : nullptr;
}

bool TutorialHandElement::IsHandShown() const {
  const engine::Image* image = handImage.Get();
  return image && image->IsEnabled();
}

// Looked up on first use and kept; while the system is not found, the next call tries again, so
// callers check for null.
brimlow::TutorialSystem* TutorialHandElement::Tutorial() {
  if (!_tutorialSystem) _tutorialSystem = Vantor::GetSystem<brimlow::TutorialSystem>();
  return static_cast<brimlow::TutorialSystem*>(_tutorialSystem.Get());
}

CameraSystem* TutorialHandElement::Cameras() {
  if (!_cameraSystem) _cameraSystem = Vantor::GetSystem<CameraSystem>();
  return static_cast<CameraSystem*>(_cameraSystem.Get());
}

// The registrations here and the removals in OnDisable have to match one for one; a handler added
// to one list belongs in the other too. The guiding-hand count in the tutorial system is paired in
// the same way.
void TutorialHandElement::OnEnable() {
  handRectTransform = &engine::RectTransform::Ensure(GetSceneObject());
  if (brimlow::TutorialSystem* tutorial = Tutorial()) tutorial->AddGuidingHand();
  EventManager::RegisterHandler(this, &TutorialHandElement::OnMetaCreated);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnUnlockMachine);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnPrintMachineUpgrade);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnBandUnlock);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnEnableWareHouseConstruction);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnWarehouseProductState);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnBuildConstructionProductState);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnEnableLivingTownWorkerAreaOpen);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnEnableLivingTownCityConstruction);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnLivingTownBuildingStateChanged);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnLivingTownPopulationClaimed);
  EventManager::RegisterHandler(this, &TutorialHandElement::OnLivingTownEarningsCollected);
}

void TutorialHandElement::OnDisable() {
  // Takes the reference already kept and does not look the system up again, so nothing is fetched
  // while the hand is being put away.
  if (brimlow::TutorialSystem* tutorial = static_cast<brimlow::TutorialSystem*>(_tutorialSystem.Get()))
    tutorial->RemoveGuidingHand();
  // Put away, the hand no longer judges its hold each frame and its shows may be cut short, so
  // it lets go of the camera; an open step holds again once the hand is back and in reach.
  if (cameraHold_ == CameraHold::Show) cameraHold_ = CameraHold::None;
  if (cameraHeld_) {
    cameraHeld_ = false;
    SendCameraInput(true);
  }
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnMetaCreated);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnUnlockMachine);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnPrintMachineUpgrade);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnBandUnlock);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnEnableWareHouseConstruction);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnWarehouseProductState);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnBuildConstructionProductState);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnEnableLivingTownWorkerAreaOpen);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnEnableLivingTownCityConstruction);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnLivingTownBuildingStateChanged);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnLivingTownPopulationClaimed);
  EventManager::UnregisterHandler(this, &TutorialHandElement::OnLivingTownEarningsCollected);
}

// Picks up where the save stands: an open money line gets its current button, a finished one
// leaves the hand hidden unless meta steps are still open.
void TutorialHandElement::Start() {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedMoneyTutorial()) {
    Hide();
    // The meta layer of a save in the middle of its gold steps may have been created before the
    // hand came up: its open step is taken up again here, or the restart would leave it unguided.
    if (metaHandTransforms && !metaHandTransforms().empty()) ResumeMetaSteps();
    return;
  }
  MachinePoint();
}

void TutorialHandElement::LateUpdate() {
  engine::Transform* target = Target();
  // Repeated here because the target's place on screen changes whenever the camera or the target
  // moves.
  if (target) PlaceHand(*target);
  // Judged every frame: the camera may be gliding to the step's view, a pop-up may come over the
  // target, or the player may drag a target that was out of reach into view. The player gets the
  // camera back only once it has come to rest, as a glide passes through views that miss the
  // target.
  if (cameraHold_ == CameraHold::WhileReachable) {
    // Without a target, reachable is false, so after a Hide in this mode the player gets the
    // camera back as soon as it rests. Unreachable while still gliding changes nothing: a held
    // camera stays held and a free one stays free.
    const bool reachable = target && TargetIsReachable(*target);
    if (reachable || CameraIsSettled()) SetCameraHeld(reachable);
  }
}

bool TutorialHandElement::CameraIsSettled() {
  if (!levelCamera_) levelCamera_ = engine::FindObjectOfType<LevelCamera>();
  LevelCamera* rig = static_cast<LevelCamera*>(levelCamera_.Get());
  // A scene without a level camera counts as settled; otherwise a held camera would wait for a
  // rest that never comes.
  return !rig || rig->IsSettled();
}

// Show blocks the player's camera at once and LateUpdate leaves it alone. WhileReachable sets the
// mode and lets LateUpdate decide, so a camera held by a previous step is not let go in between.
void TutorialHandElement::HoldCamera(CameraHold hold) {
  cameraHold_ = hold;
  if (hold == CameraHold::Show) SetCameraHeld(true);
}

// Sends the enabling event even when the held flag is already false, unlike SetCameraHeld.
// Clearing the mode keeps LateUpdate from taking the camera again.
void TutorialHandElement::ReleaseCamera() {
  cameraHold_ = CameraHold::None;
  cameraHeld_ = false;
  SendCameraInput(true);
}

void TutorialHandElement::SetCameraHeld(bool held) {
  // LateUpdate calls this frame after frame; the check limits the event to real changes.
  if (held == cameraHeld_) return;
  cameraHeld_ = held;
  SendCameraInput(!held);
}

// A finger reaches the target where the main camera shows it on screen and the touch falls
// through the interface to the full-screen input surface, which hands it on to the world.
bool TutorialHandElement::TargetIsReachable(const engine::Transform& target) {
  CameraSystem* cameras = Cameras();
  const engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (!camera) return false;
  const engine::Vector3 p = camera->WorldToScreenPoint(target.Position());
  // The depth test comes with the others because a point behind the camera can still yield x and y
  // inside the screen. The upper bounds are exclusive: on a screen 1080 wide, 1079.5 is inside and
  // 1080 is not.
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= static_cast<float>(engine::Screen::Width()) ||
      p.y >= static_cast<float>(engine::Screen::Height()))
    return false;
  engine::RaycastResult hit;
  // The hit must lie on or under the input canvas, so a pop-up over the target makes it
  // unreachable. The hand and its text would block this ray themselves, which is why
  // AddTutorialHand turns off their raycast targets.
  if (!engine::EventSystem::Current().Raycast({p.x, p.y}, hit)) return false;
  const engine::SceneObject* touched = hit.object.Get();
  return touched && touched->GetComponentInParent<InputCanvas>();
}

// On a camera-drawn canvas the hand goes where the screen point's line of sight meets its
// parent's plane; on an overlay canvas world positions are screen pixels.
void TutorialHandElement::PlaceHand(engine::Transform& target) {
  CameraSystem* cameras = Cameras();
  engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (!camera || !handRectTransform) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(target.Position());
  engine::Transform& hand = handRectTransform->GetTransform();
  engine::Transform* parent = hand.Parent();
  auto* parentRect = parent ? parent->GetSceneObject().GetComponent<engine::RectTransform>() : nullptr;
  if (parentRect && parentRect->EventCamera()) {
    engine::Vector2 local;
    engine::Vector3 world;
    // When the line of sight misses the plane, the hand keeps its last position.
    if (parentRect->ScreenPointToLocalPoint({screen.x, screen.y}, parentRect->EventCamera(), local, &world))
      hand.SetPosition(world);
    return;
  }
  hand.SetPosition({screen.x, screen.y, 0});
}

void TutorialHandElement::PointAt(engine::Transform* target) {
  // Has to be tested before the new target is stored below. A hand that already points somewhere
  // keeps its image and its running pulse, so changing targets does not restart the animation.
  if (!Target() && handRectTransform) {
    if (engine::Image* image = handImage.Get()) image->SetEnabled(true);
    engine::Transform& hand = handRectTransform->GetTransform();
    engine::TweenManager& tweens = engine::Engine::Get().Tweens();
    // Any old scale tween goes first and the scale returns to one, so that the endless yoyo swings
    // between 1 and kPulseScale rather than from wherever a former pulse stopped.
    tweens.KillByTarget(hand);
    hand.SetLocalScale(engine::Vector3::One());
    tweens.Scale(hand, kPulseScale, duration).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  }
  targetWorldPosition = ObjectOf(target);
  if (target) PlaceHand(*target);
}

void TutorialHandElement::Guide(engine::Transform* target, std::optional<engine::Vector3> cameraPosition) {
  // Guided again to the target it points at, without a view of its own: the camera was sent
  // for it already and may still be on its way.
  const bool again = target && target == Target() && !cameraPosition;
  // The comparison above must come before this call: PointAt makes the given target the current
  // one, and every target would then look like a repeated one.
  if (target)
    PointAt(target);
  else
    Hide();
  // With a target, CameraPlaceShowing settles where the camera goes, with the wished position as
  // its input; without one, the wished position is used as it is. An empty result sends the camera
  // nowhere.
  const std::optional<engine::Vector3> to = target ? CameraPlaceShowing(target->Position(), cameraPosition) : cameraPosition;
  if (to && !again) SendCameraTo(*to);
  // Set even without a target; LateUpdate then finds nothing to reach and frees the camera once it
  // rests.
  HoldCamera(CameraHold::WhileReachable);
}

// Turns off the image and not the object, so the element goes on receiving events and LateUpdate
// calls. The camera hold is left as it is; callers that want the camera free call ReleaseCamera
// themselves.
void TutorialHandElement::Hide() {
  targetWorldPosition.Reset();
  if (engine::Image* image = handImage.Get()) image->SetEnabled(false);
  if (handRectTransform) {
    engine::Transform& hand = handRectTransform->GetTransform();
    engine::Engine::Get().Tweens().KillByTarget(hand);
    hand.SetLocalScale(engine::Vector3::One());
  }
}

void TutorialHandElement::FindMoneyLineButtonsOnTheFloor() {
  // The press button alone stands for the whole set: once it is known the floor is not searched
  // again, and while it is missing each call tries anew.
  if (tutorialPressMachineButton) return;
  // The interface may come up before the level's floor; the buttons are found once it stands.
  if (engine::SceneObject* factory = engine::FindSceneObject("Factory")) {
    const MoneyLineButtons b = FindMoneyLineButtons(factory->GetTransform());
    SetMoneyLineButtons(b.pressMachine, b.printArm, b.band);
  }
}

// Starts from the press machine's button and lets later checks override it: the first flag moves
// the hand to the print arm, the second to the band. If both are set the band wins, so the order
// of the two lines matters. A button that was not found hides the hand.
void TutorialHandElement::MachinePoint() {
  FindMoneyLineButtonsOnTheFloor();
  const brimlow::TutorialSystem* tutorial = Tutorial();
  engine::SceneObject* target = tutorialPressMachineButton.Get();
  if (tutorial && tutorial->ShowPressMachineTutorial()) target = tutorialPrintArmButton.Get();
  if (tutorial && tutorial->ShowPrintMachineTutorial()) target = tutorialBandButton.Get();
  Guide(target ? &target->GetTransform() : nullptr);
}

// The first meta transform is the default target; the second is taken once the tutorial's
// warehouse flag is set and the list has at least two entries. With an empty list the hand hides,
// but the camera still goes to the given position.
void TutorialHandElement::CityPoint(engine::Vector3 cameraPosition) {
  const std::vector<engine::Transform*> points = metaHandTransforms ? metaHandTransforms() : std::vector<engine::Transform*>{};
  engine::Transform* target = points.empty() ? nullptr : points[0];
  const brimlow::TutorialSystem* tutorial = Tutorial();
  if (points.size() > 1 && tutorial && tutorial->ShowWarehouseTutorial()) target = points[1];
  Guide(target, cameraPosition);
}

void TutorialHandElement::CreditGold(int amount) {
  CurrencySystem* wallet = Vantor::GetSystem<CurrencySystem>();
  if (CurrencyData* gold = wallet ? wallet->GetGoldCurrency() : nullptr)
    gold->AddCurrency(amount, CurrencySenderType::None);
}

void TutorialHandElement::StopWorkerFollow() {
  // The handle is cleared after stopping, so a second call does nothing; FollowWorkerRoutine
  // clears it too when it runs to its end.
  if (!_followWorkerCorutine.IsNull()) StopRoutine(_followWorkerCorutine);
  _followWorkerCorutine = {};
}

// Money line.

void TutorialHandElement::OnUnlockMachine(UnlockMachineEvent& e) {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedMoneyTutorial()) return;
  // The tutorial's first step is the press at index 0; unlocking another machine leaves the hand
  // where it is.
  if (e.MachineType != MachineType::Press || e.machineIndex != 0) return;
  // Recorded before MachinePoint, which reads the tutorial's flags to choose the next button.
  tutorial->CompletedPressMachineTutorial();
  MachinePoint();
}

void TutorialHandElement::OnPrintMachineUpgrade(PrintMachineUpgradeEvent&) {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedMoneyTutorial()) return;
  tutorial->CompletedPrintMachineTutorial();
  // The buttons may not have been found yet when this event comes, and the band is read directly
  // here rather than through MachinePoint.
  FindMoneyLineButtonsOnTheFloor();
  engine::SceneObject* band = tutorialBandButton.Get();
  Guide(band ? &band->GetTransform() : nullptr);
}

void TutorialHandElement::OnBandUnlock(BandUnlockEvent&) {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedMoneyTutorial()) return;
  tutorial->CompletedBandTutorial();
  Hide();
  // Show mode keeps LateUpdate from returning the camera in the middle of the routine, since the
  // hidden hand has no target that could be reached.
  HoldCamera(CameraHold::Show);
  StartRoutine(WarehouseHighlightRoutine());
}

// Runs for five seconds in all: 1.5 for the way to the warehouse, 2.5 on the highlight and one for
// the way back. The player's camera input returns after that last second, not when the return is
// ordered.
engine::Routine TutorialHandElement::WarehouseHighlightRoutine() {
  SendCameraTo(kWarehouseOverviewPosition);
  co_await engine::WaitForSeconds(1.5f);
  WarehouseHighlightEvent::Create().Send();
  co_await engine::WaitForSeconds(2.5f);
  SendCameraTo(kFactoryReturnPosition);
  co_await engine::WaitForSeconds(1);
  ReleaseCamera();
}

// Meta layer.

void TutorialHandElement::OnMetaCreated(MetaCreatedEvent&) { ResumeMetaSteps(); }

// Shared by Start and OnMetaCreated, as either the hand or the meta layer may come up first. It
// acts when the money line is complete, the gold steps have begun and they are not yet finished.
void TutorialHandElement::ResumeMetaSteps() {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedGoldTutorial()) return;
  if (!tutorial->GetCompletedMoneyTutorial() || !tutorial->StartGoldTutorial()) return;
  // The same flag picks the target inside CityPoint, so camera view and hand agree on the step.
  CityPoint(tutorial->ShowWarehouseTutorial() ? buildCameraPosition : warehouseCameraPosition);
}

// Handled even when the meta steps are done: the warehouse building's first offer pays its gold.
void TutorialHandElement::OnEnableWareHouseConstruction(EnableWareHouseConstructionEvent&) {
  if (brimlow::TutorialSystem* tutorial = Tutorial()) tutorial->StartedGoldTutorial();
  CreditGold(kWarehouseGold);
  CityPoint(warehouseCameraPosition);
}

void TutorialHandElement::OnEnableLivingTownWorkerAreaOpen(EnableLivingTownWorkerAreaOpenEvent&) {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedGoldTutorial()) return;
  tutorial->StartedGoldTutorial();
  CreditGold(kTownGold);
  CityPoint(warehouseCameraPosition);
}

void TutorialHandElement::OnWarehouseProductState(WarehouseProductStateEvent&) {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedGoldTutorial()) return;
  // Must precede CityPoint, which reads the warehouse flag to move on to the second transform.
  tutorial->CompletedWarehouseTutorial();
  CityPoint(buildCameraPosition);
}

// The town's counterpart of OnWarehouseProductState: it leads to the same step and pays the town's
// gold as well.
void TutorialHandElement::OnEnableLivingTownCityConstruction(EnableLivingTownCityConstructionEvent&) {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedGoldTutorial()) return;
  CreditGold(kTownGold);
  tutorial->CompletedWarehouseTutorial();
  CityPoint(buildCameraPosition);
}

void TutorialHandElement::OnBuildConstructionProductState(BuildConstructionProductStateEvent&) {
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!tutorial || tutorial->GetCompletedGoldTutorial()) return;
  Hide();
  tutorial->CompletedBuildTutorial();
  // Holds the camera through the opening second of the routine too, before the overview is
  // ordered.
  HoldCamera(CameraHold::Show);
  StartRoutine(ConstructionOverviewRoutine());
}

// Waits one second, moves to the overview and frees the camera two seconds later, three in all.
engine::Routine TutorialHandElement::ConstructionOverviewRoutine() {
  co_await engine::WaitForSeconds(1);
  SendCameraTo(kConstructionOverviewPosition);
  co_await engine::WaitForSeconds(2);
  ReleaseCamera();
}

// Handles three moments: the first building going under construction, the same building being
// complete, and the first earning building reaching production, whichever building that is. Other
// changes fall through without effect.
void TutorialHandElement::OnLivingTownBuildingStateChanged(LivingTownBuildingStateChangedEvent& e) {
  const ILivingTownBuilding* building = e.LivingTownBuilding;
  brimlow::TutorialSystem* tutorial = Tutorial();
  if (!building || !tutorial) return;
  const bool first = ReadsAs(building->TownBuildingId(), kFirstTownBuildingId);
  const ConstructionState state = building->TownBuildingState();

  if (first && state == ConstructionState::UnderConstruction && !tutorial->GetCompletedGoldTutorial()) {
    Hide();
    tutorial->CompletedBuildTutorial();
    // The follow routine does not release the camera when it ends. The hold lasts until the
    // building is complete, when Guide switches the mode to WhileReachable.
    HoldCamera(CameraHold::Show);
    StopWorkerFollow();
    if (engine::Transform* worker = building->FirstBusyWorker())
      _followWorkerCorutine = StartRoutine(FollowWorkerRoutine(&worker->GetSceneObject()));
    return;
  }
  if (first && state == ConstructionState::ConstructionComplete) {
    StopWorkerFollow();
    const std::vector<engine::Transform*> points =
        metaHandTransforms ? metaHandTransforms() : std::vector<engine::Transform*>{};
    // The third meta transform is the target here. With fewer than three the hand hides, yet the
    // camera still goes to the building.
    Guide(points.size() > 2 ? points[2] : nullptr, buildCameraPosition);
    // Arms OnLivingTownPopulationClaimed, which ignores claims made at other times.
    _waitingForClaimPopulation = true;
    return;
  }
  if (state == ConstructionState::Production && building->IsEarningBuilding() && !tutorial->EarningBuildingShowed()) {
    // Marked as shown right away, so another earning building that reaches production later does
    // not start the step again.
    tutorial->CompleteEarningBuildingShow();
    engine::Transform* zoom = building->CameraZoomPoint();
    // A building without a zoom point passes no position, which leaves the camera place to Guide.
    Guide(building->EarningClaimButtonPoint(), zoom ? std::optional(zoom->Position()) : std::nullopt);
    if (engine::Text* text = _text.Get()) {
      text->SetText(kEarningBuildingText);
      text->GetSceneObject().SetActive(true);
    }
    _waitingForEarningsToBeCollected = true;
  }
}

// The worker walks to the site; the camera keeps it in view, instantly, on the physics clock.
engine::Routine TutorialHandElement::FollowWorkerRoutine(engine::Ref<engine::SceneObject> worker) {
  // The worker is looked up anew on each call and skipped when gone. Capturing it by reference is
  // sound because a coroutine keeps its parameters in its own frame across the waits.
  const auto follow = [this, &worker] {
    if (engine::SceneObject* w = worker.Get())
      SendCameraTo(w->GetTransform().Position() + _livingTownWorkerPositionOffset, true);
  };
  follow();
  co_await engine::WaitForSeconds(0.1f);
  follow();
  for (double elapsed = 0; elapsed < kWorkerFollowSeconds;) {
    co_await engine::WaitForFixedUpdate();
    // Time is summed in fixed steps, one camera move per step: a step of 0.02 seconds would give
    // fifty moves a second until kWorkerFollowSeconds is reached.
    elapsed += engine::Time::FixedDeltaTime();
    follow();
  }
  _followWorkerCorutine = {};
}

void TutorialHandElement::OnLivingTownPopulationClaimed(LivingTownPopulationClaimedEvent&) {
  if (!_waitingForClaimPopulation) return;
  _waitingForClaimPopulation = false;
  Hide();
  ReleaseCamera();
}

void TutorialHandElement::OnLivingTownEarningsCollected(LivingTownEarningsCollectedEvent&) {
  // Earnings can be collected at any time; without this check an ordinary collection would hide
  // the hand and free the camera during another step.
  if (!_waitingForEarningsToBeCollected) return;
  _waitingForEarningsToBeCollected = false;
  if (engine::Text* text = _text.Get()) text->GetSceneObject().SetActive(false);
  Hide();
  ReleaseCamera();
}

// Builds the text and the hand as siblings under the parent, both out of sight at first: the text
// object is inactive until the earnings step, and the hand's image is off until PointAt enables
// it.
TutorialHandElement& AddTutorialHand(engine::SceneObject& parent) {
  engine::SceneObject& textObject = engine::SceneObject::Create("TutorialText", &parent.GetTransform());
  auto& textRect = engine::RectTransform::Ensure(textObject);
  textRect.SetAnchors({0.5f, 0.75f}, {0.5f, 0.75f});
  textRect.SetSizeDelta({900, 160});
  auto& text = textObject.AddComponent<engine::Text>("");
  text.SetFontSize(64);
  text.SetAlignment(engine::TextAlignment::Center);
  text.SetRaycastTarget(false);
  textObject.SetActive(false);

  engine::SceneObject& hand = engine::SceneObject::Create("TutorialHand", &parent.GetTransform());
  auto& handRect = engine::RectTransform::Ensure(hand);
  handRect.SetAnchors({0, 0}, {0, 0});
  handRect.SetSizeDelta({200, 200});
  // The pivot is the spot that PlaceHand lays on the target: in the 200 by 200 image it lies 60
  // units from the left edge and 180 from the bottom.
  handRect.SetPivot({0.3f, 0.9f});
  auto& image = hand.AddComponent<engine::Image>("Hand");
  image.SetRaycastTarget(false);
  image.SetEnabled(false);
  return hand.AddComponent<TutorialHandElement>(&text, &image);
}

// The lookup depends on the object names in the factory's hierarchy, so renaming one there loses
// its button. Each level is checked before the next is searched, and a missing branch does not
// keep the other buttons from being found.
MoneyLineButtons FindMoneyLineButtons(engine::Transform& factoryRoot) {
  MoneyLineButtons buttons;
  if (engine::Transform* machines = factoryRoot.Find("PressMachines")) {
    buttons.pressMachine = machines->Find("Press0Unlock");
    if (engine::Transform* first = machines->Find("PressMachine0")) buttons.printArm = first->Find("Press0Print0Upgrade");
  }
  if (engine::Transform* bands = factoryRoot.Find("Bands"))
    if (engine::Transform* band = bands->Find("Band0")) buttons.band = band->Find("Band0");
  return buttons;
}

}  // namespace presswork
