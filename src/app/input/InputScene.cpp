/*
 * Creates the objects that receive touches and the two cameras that share the picture. Both
 * canvases come from one helper, so they scale alike and differ in sorting order and contents: the
 * bottom one catches pointers, the top one draws the finger. The cameras divide drawing by layer,
 * so whether an object counts as interface or world depends on kUILayer being set on it.
 */
#include "src/app/input/InputScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/FingerCursor.h"
#include "src/app/input/InputCanvas.h"
#include "src/app/input/WorldUI_InputHandler.h"

namespace presswork {
namespace {

constexpr engine::Vector2 kReferenceResolution{1080, 1920};
constexpr int kInputCanvasSortingOrder = -100;  // below every other canvas
constexpr int kCursorCanvasSortingOrder = 1000;  // above every other canvas
// In canvas units: 120 of the reference's 1080, a ninth of its width.
constexpr float kCursorSize = 120;

// Sets the layer on the given object only; children made later have to set kUILayer themselves or
// the interface camera leaves them out.
engine::Canvas& AddScaledCanvas(engine::SceneObject& o, engine::RenderMode mode, int sortingOrder) {
  o.SetLayer(kUILayer);
  engine::RectTransform::Ensure(o);
  engine::Canvas& canvas = o.AddComponent<engine::Canvas>(mode);
  canvas.SetSortingOrder(sortingOrder);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution(kReferenceResolution);
  canvas.SetMatchWidthOrHeight(0);
  return canvas;
}

}  // namespace

void BuildInputScene(engine::Scene& scene) {
  engine::SceneObject& input = engine::SceneObject::CreateIn(scene, "InputCanvas");
  // The input system moves it into camera space on the interface camera when it attaches.
  AddScaledCanvas(input, engine::RenderMode::ScreenSpaceOverlay, kInputCanvasSortingOrder);
  engine::Image& surface = input.AddComponent<engine::Image>();
  // Alpha 0 hides the image, but it stays enabled because it is what pointer raycasts hit.
  surface.SetColor({0, 0, 0, 0});
  surface.SetRaycastTarget(true);
  // InputCanvas looks up the canvas on its own scene object, so it has to sit beside the canvas
  // added above.
  input.AddComponent<InputCanvas>();
  input.AddComponent<WorldUI_InputHandler>();

  engine::SceneObject& cursorCanvas = engine::SceneObject::CreateIn(scene, "FingerCursorCanvas");
  AddScaledCanvas(cursorCanvas, engine::RenderMode::ScreenSpaceOverlay, kCursorCanvasSortingOrder);
  engine::SceneObject& cursorObject = engine::SceneObject::Create("FingerCursor", &cursorCanvas.GetTransform());
  cursorObject.SetLayer(kUILayer);
  engine::RectTransform& cursorRect = engine::RectTransform::Ensure(cursorObject);
  // With both anchors on one corner the size delta is the whole size, 120 by 120. The pivot set
  // below then lies 36 units from the left edge and 108 from the bottom.
  cursorRect.SetAnchors({0, 0}, {0, 0});
  cursorRect.SetSizeDelta({kCursorSize, kCursorSize});
  // The fingertip, top-left of the sprite, sits on the touch.
  cursorRect.SetPivot({0.3f, 0.9f});
  FingerCursor& cursor = cursorObject.AddComponent<FingerCursor>();
  engine::SceneObject& finger = engine::SceneObject::Create("Finger", &cursorObject.GetTransform());
  finger.SetLayer(kUILayer);
  engine::RectTransform::Ensure(finger).Stretch();
  engine::Image& fingerImage = finger.AddComponent<engine::Image>("FingerCursor");
  // The finger is drawn above every other canvas; as a raycast target it would take the touches
  // meant for what lies under it.
  fingerImage.SetRaycastTarget(false);
  fingerImage.SetPreserveAspect(true);
  // Shown only for screen recordings.
  fingerImage.SetEnabled(false);
  cursorCanvas.AddComponent<FingerCursorController>(&cursor);
}

void AddCameras(engine::Scene& scene) {
  engine::SceneObject& main = engine::SceneObject::CreateIn(scene, "MainCamera");
  main.SetTag(std::string(CameraSystem::kMainCameraTag));
  // From height 22 with a pitch of 50 degrees the view's centre line travels 22 / tan(50), about
  // 18.5, before it reaches height 0, so from z = -18 it lands close to the origin.
  main.GetTransform().SetPosition({0, 22, -18});
  main.GetTransform().SetEulerAngles({50, 0, 0});
  engine::Camera& mainCamera = main.AddComponent<engine::Camera>();
  mainCamera.SetFieldOfView(50);
  mainCamera.SetNearClipPlane(0.3f);
  mainCamera.SetFarClipPlane(500);
  mainCamera.SetDepth(0);
  mainCamera.SetCullingMask(~engine::Physics::LayerBit(kUILayer));

  engine::SceneObject& ui = engine::SceneObject::CreateIn(scene, "UICamera");
  ui.SetTag(std::string(CameraSystem::kUICameraTag));
  ui.SetLayer(kUILayer);
  // Far from the factory, so camera-space canvases in front of it never meet the world.
  ui.GetTransform().SetPosition({0, -1000, 0});
  engine::Camera& uiCamera = ui.AddComponent<engine::Camera>();
  uiCamera.SetOrthographic(true);
  uiCamera.SetOrthographicSize(5);
  // InputSystem places the input canvas at plane distance 100, which has to stay between these two
  // clip planes.
  uiCamera.SetNearClipPlane(0.3f);
  uiCamera.SetFarClipPlane(1000);
  uiCamera.SetDepth(1);
  // Clearing depth alone keeps the main camera's picture behind the interface and stops world
  // depth from hiding interface pixels.
  uiCamera.SetClearFlags(engine::CameraClearFlags::Depth);
  uiCamera.SetCullingMask(engine::Physics::LayerBit(kUILayer));
}

}  // namespace presswork
