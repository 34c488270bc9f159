/*
 * Assembles the world-space buttons of a site out of scene objects and hands back pointers to the
 * pieces. Both builders hang their objects under a transform the caller supplies, then turn each
 * canvas with FaceCamera. They fix only structure, size and look: claim text, ring progress and
 * which button shows are left to the caller, who works through the returned parts.
 */
#include "src/town/WorldSiteButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/production/buttons/WorldButtonTemplates.h"
#include "src/production/factory/FactoryLayout.h"
#include "src/town/TownTemplate.h"

namespace presswork {
namespace {

engine::SceneObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 local = {}) {
  engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  return o;
}

}  // namespace

// The angles are a constant applied once, so a canvas does not follow a camera that turns later.
void FaceCamera(engine::Transform& canvas) { canvas.SetEulerAngles(FactoryLayout::kCameraEulerAngles); }

UnlockParts AddUnlockParts(engine::Transform& holder, RewardedWorldUIType advertType) {
  UnlockParts parts;
  parts.reveal = &Child(holder, "RevealUI");
  parts.reveal->AddComponent<engine::MeshRenderer>("Town_RevealSign", "Town_Sign");
  UpgradeWorldButtonOptions price;
  price.layout.size = TownLayout::kPriceButtonSize;  // thumb-sized where the view looks down on it
  price.settings.currencyType = CurrencyType::Gold;
  price.settings.priceTextFormat = std::string(UpgradeWorldUIButton::kGoldFormat);
  parts.price = &CreateUpgradeWorldUIButton(&holder, price);
  RewardedWorldButtonOptions rewarded;
  rewarded.layout.size = TownLayout::kPriceButtonSize;
  rewarded.type = advertType;
  parts.rewarded = &CreateRewardedWorldUIButton(&holder, rewarded);
  FaceCamera(parts.price->GetTransform());
  FaceCamera(parts.rewarded->GetTransform());
  return parts;
}

// Without withRing no "Fill" child is made and parts.ring stays null, so callers must check it
// before use.
ClaimButtonParts ClaimButton(engine::Transform& parent, const std::string& name, engine::Vector3 local, bool withRing) {
  ClaimButtonParts parts;
  engine::SceneObject& o = Child(parent, name, local);
  parts.root = &o;
  o.AddComponent<engine::Canvas>(engine::RenderMode::WorldSpace);
  engine::RectTransform::Ensure(o).SetSizeDelta(TownLayout::kClaimButtonSize);
  // Scales canvas units to world units: 340 x 260 becomes 3.4 x 2.6 under an unscaled parent.
  // Children and the collider inherit this, so their sizes stay in canvas units.
  o.GetTransform().SetLocalScale(engine::Vector3::One() * TownLayout::kWorldUnitsPerCanvasUnit);
  FaceCamera(o.GetTransform());
  o.AddComponent<engine::BoxCollider>(
      engine::Vector3{}, engine::Vector3{TownLayout::kClaimButtonSize.x, TownLayout::kClaimButtonSize.y,
                                         TownLayout::kClaimColliderDepth});
  // Drawn in child order: the background, the ring over it, the text on top.
  engine::SceneObject& background = Child(o.GetTransform(), "Background");
  engine::RectTransform::Ensure(background).Stretch();
  parts.background = &background;
  parts.backgroundImage = &background.AddComponent<engine::Image>("Town_ClaimButton_Active");
  // The images and the text all opt out of UI raycasts, leaving the box collider on the root to
  // take the tap.
  parts.backgroundImage->SetRaycastTarget(false);
  if (withRing) {
    engine::SceneObject& ring = Child(o.GetTransform(), "Fill");
    // The button's height, its shorter side, keeps the ring round and inside the background: 260
    // of 340 leaves 40 units free left and right.
    const float side = TownLayout::kClaimButtonSize.y;
    engine::RectTransform::Ensure(ring).SetSizeDelta({side, side});
    parts.ring = &ring.AddComponent<engine::Image>("Town_Fill");
    parts.ring->SetRaycastTarget(false);
    parts.ring->SetType(engine::ImageType::Filled);
    parts.ring->SetFillMethod(engine::FillMethod::Radial360);
  }
  engine::SceneObject& t = Child(o.GetTransform(), "Text");
  engine::RectTransform::Ensure(t).Stretch();
  parts.text = &t.AddComponent<engine::Text>();
  parts.text->SetRaycastTarget(false);
  parts.text->SetFontSize(TownLayout::kClaimFontSize);
  parts.text->SetAlignment(engine::TextAlignment::Center);
  return parts;
}

}  // namespace presswork
