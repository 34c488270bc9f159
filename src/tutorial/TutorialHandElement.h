#pragma once
// The guided first session's pointing hand, on the interface. It pulses over the world object
// the player should tap next, moves the camera and locks its input while guiding the player
// through the money line (press machine, print arm, band) and then the meta layer (warehouse
// and construction, or the town's worker area and first building), and completes the saved
// tutorial steps as the player does them.
//
// The hand follows its target at the main camera's screen point every frame after the updates.
// Camera moves and input locks are requests (SetCameraPositionEvent, ToggleCameraInputEvent)
// for the camera controller. Each guided step sends the camera where its target is in view on
// the screen at hand (an authored view where it shows the target, else one that frames it), and
// holds the camera only while a finger can reach the target: on screen, with no interface
// element over it. A step whose target cannot be reached leaves the player free to drag the
// view, so no screen shape ends in a locked view with nothing to tap. The money-line buttons are handed over by whoever builds the floor;
// the meta layer's hand points come from a source set by whoever creates the layer.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace presswork {

class CameraSystem;
class CurrencySystem;
class ILivingTownBuilding;
struct BandUnlockEvent;
struct BuildConstructionProductStateEvent;
struct EnableLivingTownCityConstructionEvent;
struct EnableLivingTownWorkerAreaOpenEvent;
struct EnableWareHouseConstructionEvent;
struct LivingTownBuildingStateChangedEvent;
struct LivingTownEarningsCollectedEvent;
struct LivingTownPopulationClaimedEvent;
struct MetaCreatedEvent;
struct PrintMachineUpgradeEvent;
struct UnlockMachineEvent;
struct WarehouseProductStateEvent;
namespace brimlow {
class TutorialSystem;
}

class TutorialHandElement : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.3f;
  // The town building the guided build step is about: the first of every town, which needs no
  // other building first.
  static constexpr int32_t kFirstTownBuildingId = 1;
  static constexpr float kWorkerFollowSeconds = 15;
  static constexpr std::string_view kEarningBuildingText = "Bussinesses Earn You Money";
  static constexpr int kWarehouseGold = 20;
  static constexpr int kTownGold = 1;
  // The camera's stops after the band step and after the first construction.
  static constexpr engine::Vector3 kWarehouseOverviewPosition{91, 33, 19};
  static constexpr engine::Vector3 kFactoryReturnPosition{22, 21, 19};
  static constexpr engine::Vector3 kConstructionOverviewPosition{70, 33, 36};

  // The current meta layer's hand points (entry 0 the first site, 1 the next, 2 the claim).
  using HandTransformsSource = std::function<std::vector<engine::Transform*>()>;

  TutorialHandElement(engine::Text* text, engine::Image* handImage);

  // The three money-line buttons in the world, in the order the player buys them.
  void SetMoneyLineButtons(engine::Transform* pressMachineButton, engine::Transform* printArmButton,
                           engine::Transform* bandButton);
  void SetMetaHandTransforms(HandTransformsSource source) { metaHandTransforms = std::move(source); }

  // Null while the hand is hidden.
  engine::Transform* Target() const;
  bool IsHandShown() const;
  // Whether the hand keeps camera input locked now.
  bool HoldsCamera() const { return cameraHeld_; }
  bool WaitingForClaimPopulation() const { return _waitingForClaimPopulation; }
  bool WaitingForEarningsToBeCollected() const { return _waitingForEarningsToBeCollected; }
  engine::Vector3 WarehouseCameraPosition() const { return warehouseCameraPosition; }
  engine::Vector3 BuildCameraPosition() const { return buildCameraPosition; }
  engine::Vector3 LivingTownWorkerPositionOffset() const { return _livingTownWorkerPositionOffset; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  brimlow::TutorialSystem* Tutorial();
  CameraSystem* Cameras();

  // How the hand treats camera input: it leaves it alone; it holds it while the step's target
  // can be tapped; it holds it while it shows the player around with the hand hidden.
  enum class CameraHold : uint8_t { None, WhileReachable, Show };

  void PointAt(engine::Transform* target);
  // A guided step: point at the target and bring it into view, from cameraPosition when the
  // step has an authored view.
  void Guide(engine::Transform* target, std::optional<engine::Vector3> cameraPosition = std::nullopt);
  void HoldCamera(CameraHold hold);
  void ReleaseCamera();
  void SetCameraHeld(bool held);
  bool TargetIsReachable(const engine::Transform& target);
  bool CameraIsSettled();
  void Hide();
  void FindMoneyLineButtonsOnTheFloor();
  void MachinePoint();
  // The meta layer's open step: its first site, or the next once the warehouse step is done.
  void CityPoint(engine::Vector3 cameraPosition);
  void PlaceHand(engine::Transform& target);
  void CreditGold(int amount);
  void StopWorkerFollow();

  void OnMetaCreated(MetaCreatedEvent& e);
  // The meta layer's open gold step, if one is under way: the camera to it, the hand on it.
  void ResumeMetaSteps();
  void OnUnlockMachine(UnlockMachineEvent& e);
  void OnPrintMachineUpgrade(PrintMachineUpgradeEvent& e);
  void OnBandUnlock(BandUnlockEvent& e);
  void OnEnableWareHouseConstruction(EnableWareHouseConstructionEvent& e);
  void OnWarehouseProductState(WarehouseProductStateEvent& e);
  void OnBuildConstructionProductState(BuildConstructionProductStateEvent& e);
  void OnEnableLivingTownWorkerAreaOpen(EnableLivingTownWorkerAreaOpenEvent& e);
  void OnEnableLivingTownCityConstruction(EnableLivingTownCityConstructionEvent& e);
  void OnLivingTownBuildingStateChanged(LivingTownBuildingStateChangedEvent& e);
  void OnLivingTownPopulationClaimed(LivingTownPopulationClaimedEvent& e);
  void OnLivingTownEarningsCollected(LivingTownEarningsCollectedEvent& e);

  engine::Routine WarehouseHighlightRoutine();
  engine::Routine ConstructionOverviewRoutine();
  engine::Routine FollowWorkerRoutine(engine::Ref<engine::SceneObject> worker);

  engine::Ref<engine::Text> _text;  // authored
  engine::Ref<engine::SceneObject> tutorialPressMachineButton;
  engine::Ref<engine::SceneObject> tutorialPrintArmButton;
  engine::Ref<engine::SceneObject> tutorialBandButton;
  engine::Ref<engine::Image> handImage;  // authored
  engine::RectTransform* handRectTransform = nullptr;
  engine::Ref<engine::Component> _cameraSystem;
  engine::Ref<engine::Component> _tutorialSystem;
  engine::Ref<engine::Component> levelCamera_;
  float duration = 1;
  engine::Ref<engine::SceneObject> targetWorldPosition;
  engine::Vector3 warehouseCameraPosition{85, 33, 20};
  engine::Vector3 buildCameraPosition{55, 24, 37};
  engine::Vector3 _livingTownWorkerPositionOffset{27.07464f, 27.83107f, 19.88636f};
  engine::RoutineHandle _followWorkerCorutine;
  bool _waitingForClaimPopulation = false;
  bool _waitingForEarningsToBeCollected = false;
  HandTransformsSource metaHandTransforms;
  CameraHold cameraHold_ = CameraHold::None;
  bool cameraHeld_ = false;
};

// The hand (hidden) and its text line (hidden) under the interface object; the text shows when
// the guided session has something to say.
TutorialHandElement& AddTutorialHand(engine::SceneObject& parent);

// The money-line buttons of the factory floor built by code, found under its root: the first
// press machine's unlock button, its first print machine's upgrade button and the button that
// opens the second band. Null where one is missing.
struct MoneyLineButtons {
  engine::Transform* pressMachine = nullptr;
  engine::Transform* printArm = nullptr;
  engine::Transform* band = nullptr;
};
MoneyLineButtons FindMoneyLineButtons(engine::Transform& factoryRoot);

}  // namespace presswork
