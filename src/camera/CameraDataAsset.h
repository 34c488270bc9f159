#pragma once
// The level camera's tuning: how the camera follows its target, how fast a drag moves the
// target (slower near the factory, faster far out), the field of view along the floor and the
// snapping to viewpoints. Authored in data/camera/CameraData.json and read once at start.
//
// A tall phone sees a narrow strip of what a wide window sees, so the file gives the tuning for
// each shape of screen: the base fields for the widest screens, and under "ByAspect" the fields
// that differ for narrower ones (each entry starts from the base). The camera rides its target at
// a mount offset, so the same target places (the guided looks, the snap point) show the same
// floor from wherever that shape of screen sees it best.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "src/camera/CameraHeightPath.h"

namespace presswork {

struct CameraDataAsset {
  float FollowSmooth = 0;  // rate at which the camera closes on its target, per second
  float PanSpeed = 0;      // kept with the asset; the pan reads the min and max speeds
  float MinPanSpeed = 0;   // world units per pixel at MinForwardPos
  float MaxPanSpeed = 0;   // world units per pixel at MaxForwardPos
  float MinForwardPos = 0;
  float MaxForwardPos = 0;
  float SetPositionTime = 0.5f;
  float MinFov = 0;
  float MaxFov = 0;
  float FovSmooth = 5;
  // Maps the target's place between MinForwardPos and MaxForwardPos (0 .. 1) to the share of
  // the field-of-view and pan-speed ranges used there.
  engine::AnimationCurve FovChangeCurve;
  float AdditionalZoomSpeed = 0;
  float MaxAdditionalZoom = 0;
  bool EnableSnapping = false;
  float SnapDetectionDistance = 0;
  float SnapBreakDistance = 0;
  float PanSpeedPenaltyWhenSnapped = 0;
  // Where the camera sits relative to its target.
  engine::Vector3 MountOffset;
  // The line the target rides ("HeightPath": [[x, height], ...] along the floor), when the
  // tuning gives one; else the level's own. Level around the factory view, so that dragging
  // along the lanes keeps the view's height; no steeper than the pan can follow (a drag takes the
  // height of the line's nearest point, which lags behind where it is steep). The camera looks
  // down at a fixed pitch, so how steeply the line climbs away from the town decides whether a
  // drag back toward the town brings the town along with the finger: a camera that comes down
  // faster than its sight line to the town lifts the town in the picture, against the finger
  // (and so does a view that narrows on the way). A tall screen, which sees a narrow strip of
  // the floor, backs out high to show its width and lets the town run ahead; a wide one climbs
  // gently and keeps the town with the finger.
  CameraHeightPath HeightPath;
  // The widest screen (width / height) this tuning is for.
  float UpToAspect = std::numeric_limits<float>::infinity();
  // Tunings for narrower screens, narrowest first (only on the base).
  std::vector<CameraDataAsset> ByAspect;

  // The tuning for a screen of that shape: the first of ByAspect made for it, else the base.
  const CameraDataAsset& ForAspect(float aspect) const;
  // The tuning for the screen the game runs on now.
  const CameraDataAsset& ForScreen() const;
};

struct CameraDataResult {
  std::optional<CameraDataAsset> data;
  std::string error;  // "<path>: <field>: <reason>", empty on success
};

// "<root>/camera/CameraData.json".
std::string CameraDataPath(const std::string& dataRoot);
CameraDataResult LoadCameraData(const std::string& path);

}  // namespace presswork
