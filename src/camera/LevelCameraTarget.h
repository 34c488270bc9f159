#pragma once
// The invisible point the level camera follows. The player drags it over the floor with one
// finger: it slides within the authored area, rides the height path, snaps to viewpoints, and its
// place along the floor (the forward ratio) sets the pan speed and the camera's field of view.
// Game code moves it with SetCameraPositionEvent and locks the player out with
// ToggleCameraInputEvent.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "src/camera/CameraArea.h"
#include "src/camera/CameraHeightPath.h"

namespace presswork {

class CameraSystem;
struct CameraDataAsset;
struct PanExecutingEvent;
struct PointerUpEvent;
struct SetCameraPositionEvent;
struct ToggleCameraInputEvent;

class LevelCameraTarget final : public engine::Component {
 public:
  struct Links {
    std::shared_ptr<const CameraDataAsset> cameraData;
    engine::Transform* camAreaParent = nullptr;    // its children outline the area
    std::vector<engine::Transform*> snapPoints;
    // The line the target rides where the camera data gives none for the screen.
    CameraHeightPath heightPath;
    // How far the target stands in x from the floor point its view centres on, so that any
    // point can be framed the way the factory view frames the first machine.
    float framingOffsetX = 0;
    // The camera looks down at a fixed pitch: standing higher than the factory view (at
    // framingHeight) by one, the target stands this much farther off for its view to centre on
    // the same floor point.
    float framingHeight = 0;
    float framingRunPerHeight = 0;
  };

  explicit LevelCameraTarget(Links links);

  void Move(engine::Vector3 moveAmount);
  void SetPosition(engine::Vector3 position, bool instant);
  void SnapToPoint(const engine::Transform& point);
  void BreakSnap() { isSnapped = false; }
  void CheckForPossibleSnap();
  engine::Vector3 ClampPositionToCamArea(engine::Vector3 position) const;

  // Where the target goes to show a world point as the factory view shows the first machine:
  // at the point's z, the framing distance off in x, on the height path, inside the area, and on
  // a snap point's x when it is within catching distance of one (so a release leaves it there).
  engine::Vector3 FramingPositionFor(engine::Vector3 worldPoint) const;

  // The forward ratio the target would have standing at that x.
  float ForwardRatioAt(float x) const;

  bool IsSnapped() const { return isSnapped; }
  bool AllowMovement() const { return allowMovement; }
  float ForwardMovementRatio() const { return forwardMovementRatio; }
  // The tuning for the screen the game runs on now.
  const CameraDataAsset& Data() const;
  const CameraAreaBounds& AreaBounds() const { return camAreaBounds; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateForwardRatio();
  // The target's x whose view centres on the floor's x.
  float FramingX(float floorX) const;
  // The camera data's line for the screen the game runs on now, else the level's.
  const CameraHeightPath& Path() const;
  float HeightAt(engine::Vector3 position) const { return Path().ClosestPoint(position).y; }
  const engine::Transform* NearestSnapPoint(float x, float& distance) const;
  void OnPan(PanExecutingEvent& e);
  void OnPointerUp(PointerUpEvent& e);
  void OnSetCameraPosition(SetCameraPositionEvent& e);
  void OnToggleCameraInput(ToggleCameraInputEvent& e);

  std::shared_ptr<const CameraDataAsset> CameraData;
  engine::Ref<CameraSystem> cameraSystem;
  engine::Transform* camAreaParent;
  std::vector<engine::Transform*> snapPoints;
  CameraHeightPath heightPath;
  CameraAreaBounds camAreaBounds;
  bool isSnapped = false;
  bool allowMovement = true;
  float forwardMovementRatio = 0;
  float framingOffsetX;
  float framingHeight;
  float framingRunPerHeight;
};

}  // namespace presswork
