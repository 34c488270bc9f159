/*
 * Puts the investor and its HUD pointer together object by object and wires the parts by passing
 * them to constructors. Construction runs from the leaves up: the world button takes its texts and
 * fill, the controller takes the button, and the manager comes last because it takes the
 * controller, the particle object and the saver. The investor and the particle end up switched off
 * below a root that stays on, so the manager's component is not switched off with them.
 */
#include "src/offers/investor/InvestorTemplates.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/framework/save/Saver.h"
#include "src/offers/investor/InvestorController.h"
#include "src/offers/investor/InvestorCursor.h"
#include "src/offers/investor/InvestorManager.h"
#include "src/offers/investor/InvestorWorldUIButton.h"
#include "src/production/factory/FactoryLayout.h"

namespace presswork {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using ui::Child;
using ui::Label;

// The button in canvas units and its scale into the world: large enough to read and tap from
// the investor view on a phone.
constexpr Vector2 kButtonSize{420, 260};
// At this scale the 420 by 260 canvas units come to 8.4 by 5.2 world units. The same value goes to
// InvestorWorldUIButton as its base scale, so the size the button resets to around a pop is the
// size built here.
constexpr float kButtonWorldScale = 0.02f;
constexpr float kButtonHeight = 8.5f;

SceneObject& Model(SceneObject& parent, const char* name, const char* mesh, const char* material, Vector3 position,
                   float scale, float yaw) {
  SceneObject& o = SceneObject::Create(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(Vector3::One() * scale);
  o.GetTransform().SetLocalEulerAngles({0, yaw, 0});
  o.AddComponent<engine::MeshRenderer>(mesh, material);
  return o;
}

InvestorWorldUIButton& WorldButton(SceneObject& investor) {
  SceneObject& root = SceneObject::Create("InvestorWorldUIButton", &investor.GetTransform());
  engine::RectTransform::Ensure(root).SetSizeDelta(kButtonSize);
  root.AddComponent<engine::Canvas>(engine::RenderMode::WorldSpace);
  root.GetTransform().SetLocalPosition({0, kButtonHeight, 0});
  // Set as a world rotation rather than a local one, so the button takes the camera's angles
  // however its parent is turned at this point.
  root.GetTransform().SetEulerAngles(FactoryLayout::kCameraEulerAngles);
  root.GetTransform().SetLocalScale(Vector3::One() * kButtonWorldScale);
  // The collider is sized in canvas units because the root's scale shrinks it along with the
  // canvas; its depth of 20 comes to 0.4 world units.
  root.AddComponent<engine::BoxCollider>(Vector3{}, Vector3{kButtonSize.x, kButtonSize.y, 20});
  SceneObject& background = SceneObject::Create("Background", &root.GetTransform());
  engine::RectTransform::Ensure(background).Stretch();
  background.AddComponent<engine::Image>("WorldButton_Rewarded");
  engine::Text& active = Label(root, "ActiveCurrencyText", "", {0.5f, 0.72f}, {400, 100}, 70);
  engine::Text& gold = Label(root, "GoldText", "", {0.5f, 0.38f}, {400, 100}, 70);
  SceneObject& track = Child(root, "FillTrack", {0.5f, 0.1f}, {380, 24});
  track.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.15f, 0.8f});
  // The fill is centred on the track and has the same size, so it covers the track when full and
  // uncovers it as it empties.
  SceneObject& fillObject = Child(track, "Fill", {0.5f, 0.5f}, {380, 24});
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.SetColor({1, 0.85f, 0.2f, 1});
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  for (engine::Image* image : {track.GetComponent<engine::Image>(), &fill}) image->SetRaycastTarget(false);
  return root.AddComponent<InvestorWorldUIButton>(&active, &gold, std::vector<engine::Image*>{&fill},
                                                  kButtonWorldScale);
}

}  // namespace

InvestorManager& AddInvestor(engine::Scene& scene) {
  SceneObject& root = SceneObject::CreateIn(scene, "InvestorManager");
  root.GetTransform().SetPosition(kInvestorPosition);
  Saver& saver = root.AddComponent<Saver>("Investor", "InvestorManager");
  SceneObject& investor = SceneObject::Create("Investor", &root.GetTransform());
  // A suited figure with a briefcase, turned to the camera, by the van it came in.
  Model(investor, "Figure", "Town_Investor_Character1", "InvestorSuit", {0, 0, 0}, 4, 90);
  // The briefcase hangs from the investor, not from the figure, so the figure's scale of 4 does
  // not multiply this offset. A change to the figure's scale or place needs a matching change
  // here.
  Model(investor, "Briefcase", "InvestorBriefcase", "InvestorBriefcase", {0.3f, 1.3f, 1.3f}, 0.8f, 90);
  Model(investor, "Van", "Town_Investor_Vehicle0", "InvestorVan", {-4, 0, -3}, 3.5f, 0);
  InvestorWorldUIButton& button = WorldButton(investor);
  auto& controller = investor.AddComponent<InvestorController>(&button);
  // Switched off once its parts are attached. Each later activation also enables the button below
  // it, whose OnEnable refills the countdown and starts it again.
  investor.SetActive(false);
  // A sibling of the investor rather than its child, so the effect can be switched on and off
  // independently of the figure.
  SceneObject& particle = SceneObject::Create("InvestorParticle", &root.GetTransform());
  particle.GetTransform().SetLocalPosition({0, 1, 0});
  particle.AddComponent<engine::ParticleSystem>();
  particle.SetActive(false);
  return root.AddComponent<InvestorManager>(&controller, &particle, &saver);
}

// The component sits on the root and the visible pointer is a child, so hiding the pointer leaves
// the component on the root enabled.
InvestorCursor& AddInvestorCursor(SceneObject& hud) {
  SceneObject& root = Child(hud, "InvestorCursor", {0, 0}, {150, 150});
  // The button is the pointer itself, so nothing of the cursor takes taps while it is hidden.
  SceneObject& pointer = Child(root, "ParentImage", {0.5f, 0.5f}, {150, 150});
  pointer.AddComponent<engine::Image>("Badge").SetColor({1, 0.85f, 0.2f, 1});
  auto& button = pointer.AddComponent<engine::Button>();
  // The arrow's square is as large as the pointer and carries the tip at its top edge, so turning
  // the square swings the tip round the pointer. The icon and the fill are the arrow's siblings
  // and do not turn with it.
  SceneObject& arrow = Child(pointer, "Arrow", {0.5f, 0.5f}, {150, 150});
  SceneObject& tip = Child(arrow, "Tip", {0.5f, 1}, {60, 60}, {0, 10});
  // The tip, and likewise the icon and the fill below, stays out of tap tests, leaving them to the
  // pointer's own image. The part of the tip that sticks out past the pointer is therefore no tap
  // area.
  tip.AddComponent<engine::Image>("Icons/ArrowUp").SetRaycastTarget(false);
  SceneObject& icon = Child(pointer, "Icon", {0.5f, 0.5f}, {90, 90});
  icon.AddComponent<engine::Image>("Icons/Coins").SetRaycastTarget(false);
  SceneObject& fillObject = Child(pointer, "Fill", {0.5f, 0.08f}, {120, 16});
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.SetColor({0.2f, 0.75f, 0.3f, 1});
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetRaycastTarget(false);
  InvestorCursor::Links links;
  links.button = &button;
  links.parentImage = &pointer;
  links.rotateObj = &arrow;
  links.fillImage = &fill;
  return root.AddComponent<InvestorCursor>(links);
}

}  // namespace presswork
