/*
 * Builds the currency-change window's object tree: a canvas with a canvas group, a stretched
 * opaque background and a centred label, with the window component added last. The public function
 * pairs Build with the template's name and the window type.
 */
#include "src/progression/MetaChangeLoadingWindowTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/progression/MetaChangeLoadingWindow.h"

namespace presswork {
namespace {

using engine::SceneObject;

void Build(SceneObject& root) {
  engine::RectTransform::Ensure(root);
  auto& canvas = root.AddComponent<engine::Canvas>(engine::RenderMode::ScreenSpaceCamera);
  // Above every window, below the opening loading screen.
  canvas.SetSortingOrder(900);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1080, 1920});
  canvas.SetMatchWidthOrHeight(0.5f);
  canvas.SetPlaneDistance(static_cast<float>(WindowSystem::PLANE_DISTANCE));
  // MetaChangeLoadingWindow sets its alpha through a canvas group and skips that step when it
  // finds none.
  root.AddComponent<engine::CanvasGroup>();

  SceneObject& background = SceneObject::Create("Background", &root.GetTransform());
  engine::RectTransform::Ensure(background).Stretch();
  background.AddComponent<engine::Image>().SetColor({0.1f, 0.12f, 0.16f, 1});

  SceneObject& label = SceneObject::Create("LoadingText", &root.GetTransform());
  auto& rt = engine::RectTransform::Ensure(label);
  // With both anchors on the same point, the size delta is the label's full size, so it takes 900
  // of the 1080 reference width.
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetSizeDelta({900, 200});
  auto& text = label.AddComponent<engine::Text>("Loading...");
  text.SetFontSize(96);
  text.SetAlignment(engine::TextAlignment::Center);
  text.SetRaycastTarget(false);

  root.AddComponent<MetaChangeLoadingWindow>().SetCameraRenderMode(engine::RenderMode::ScreenSpaceCamera);
}

}  // namespace

WindowTemplate MetaChangeLoadingWindowTemplate() {
  return WindowTemplate::Of<MetaChangeLoadingWindow>(engine::Template{"MetaChangeLoadingWindow", Build});
}

}  // namespace presswork
