/*
 * Turns a building's state into what is seen, switching the model, time panel, scaffolding and
 * claim buttons together so that each call leaves a consistent picture. UnderConstruction can be
 * called repeatedly as time passes: it refreshes the countdown each time but builds the
 * scaffolding only when none stands. ConstructionComplete removes that scaffolding and brings up
 * the model, with an effect and a punch only for a fresh completion. The earning variant runs the
 * base step first and then deals with its own income button.
 */
#include "src/town/LivingTownBuildingRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/town/LivingTownClaimButtons.h"
#include "src/town/LivingTownConstructionSite.h"

namespace presswork {

LivingTownBuildingRenderer::LivingTownBuildingRenderer(const Links& links)
    : _livingTownBuildingRenderData(links.renderData),
      _canvasPoint(links.canvasPoint),
      _meshParentTransform(links.meshParentTransform),
      _constructionLeftPanelRT(links.constructionLeftPanel),
      _constructionLeftText(links.constructionLeftText),
      _constructionLeftImage(links.constructionLeftImage),
      _livingTownPopulationClaimButton(links.populationClaimButton),
      _constructionSiteTemplate(links.constructionSiteTemplate) {}

void LivingTownBuildingRenderer::Awake() {
  // Taken before any punch has touched the model, so it is the true resting scale that
  // ConstructionComplete restores.
  if (_meshParentTransform) _meshRendererInitialScale = _meshParentTransform->LocalScale();
}

void LivingTownBuildingRenderer::OnDestroy() {
  // The punch's completion callback holds a raw pointer to this transform, so the tween must not
  // outlive it.
  if (_meshParentTransform) engine::Engine::Get().Tweens().KillByTarget(*_meshParentTransform);
}

// Units below the two shown are cut, not rounded: 12000 s gives 3 hours and 200 % 60 = 20 minutes,
// "3H 20M", and so does 12059. Negative input reads "0M 0S".
std::string LivingTownBuildingRenderer::TimeLeftText(int64_t secondsLeft) {
  const int64_t left = std::max<int64_t>(secondsLeft, 0);
  const int64_t d = left / 86400, h = left / 3600 % 24, m = left / 60 % 60, s = left % 60;
  if (d > 0) return std::to_string(d) + "D " + std::to_string(h) + "H";
  if (h > 0) return std::to_string(h) + "H " + std::to_string(m) + "M";
  return std::to_string(m) + "M " + std::to_string(s) + "S";
}

LivingTownConstructionSite* LivingTownBuildingRenderer::ConstructionSite() const {
  engine::SceneObject* site = _constructionSite.Get();
  return site ? site->GetComponent<LivingTownConstructionSite>() : nullptr;
}

// The caller picks the effect by pointer to member, so one set of checks serves each template. An
// effect without a build function is skipped silently.
void LivingTownBuildingRenderer::SpawnEffect(const engine::Template LivingTownBuildingRenderData::*effect) {
  if (!_livingTownBuildingRenderData || !_canvasPoint) return;
  const engine::Template& t = (*_livingTownBuildingRenderData).*effect;
  if (!t.build) return;
  engine::Instantiate(t, _canvasPoint->Position(), engine::Quaternion::Identity(), &GetTransform());
}

void LivingTownBuildingRenderer::Hide() {
  if (_meshParentTransform) _meshParentTransform->GetSceneObject().SetActive(false);
  if (_constructionLeftPanelRT) _constructionLeftPanelRT->SetActive(false);
  if (_livingTownPopulationClaimButton) _livingTownPopulationClaimButton->Hide();
}

void LivingTownBuildingRenderer::UnderConstruction(float elapsed, float total) {
  const float left = total - elapsed;
  if (_constructionLeftText) _constructionLeftText->SetText(TimeLeftText(static_cast<int64_t>(left)));
  // The fill shrinks as time passes: 10 s elapsed of 40 leaves 30 / 40 = 0.75. A total of zero
  // gives an empty image instead of a division by zero.
  if (_constructionLeftImage) _constructionLeftImage->SetFillAmount(total > 0 ? left / total : 0.0f);
  if (_meshParentTransform) _meshParentTransform->GetSceneObject().SetActive(false);
  if (_constructionLeftPanelRT) _constructionLeftPanelRT->SetActive(true);
  if (_livingTownPopulationClaimButton) _livingTownPopulationClaimButton->Hide();
  // The site reference doubles as the mark that building has begun, so later calls skip the effect
  // and the grow animation.
  if (!_constructionSite && _constructionSiteTemplate) {
    SpawnEffect(&LivingTownBuildingRenderData::constructionStartVFX);
    engine::SceneObject& site = engine::Instantiate(*_constructionSiteTemplate, &GetTransform());
    _constructionSite = &site;
    engine::Transform& t = site.GetTransform();
    // Starts from nothing and grows to full size; OutBack overshoots slightly before settling.
    t.SetLocalScale(engine::Vector3::Zero());
    auto& tweens = engine::Engine::Get().Tweens();
    tweens.KillByTarget(t);
    tweens.Scale(t, 1.0f, kSiteGrowDuration).SetEase(engine::Ease::OutBack);
  }
  // At zero elapsed the scaffolding stands without its work animation, and a later call with time
  // on the clock sets it going.
  if (elapsed > 0)
    if (LivingTownConstructionSite* site = ConstructionSite())
      for (ConstructionSiteAnimator* a : site->Animators())
        if (a) a->SetTrigger(ConstructionSiteAnimator::kWorkTrigger);
}

// The grow tween may still be running on the site, so it is killed before its target is destroyed.
// Resetting the reference lets a later UnderConstruction put up a new site.
void LivingTownBuildingRenderer::RemoveConstructionSite() {
  engine::SceneObject* site = _constructionSite.Get();
  if (!site) return;
  engine::Engine::Get().Tweens().KillByTarget(site->GetTransform());
  engine::Destroy(*site);
  _constructionSite.Reset();
}

void LivingTownBuildingRenderer::ConstructionComplete(bool show, int32_t population, bool fromReload) {
  // Show means the population is still unclaimed. A building restored from the save, or one
  // already claimed, appears without effect or punch.
  const bool celebrate = show && !fromReload;
  if (celebrate) SpawnEffect(&LivingTownBuildingRenderData::constructionCompleteVFX);
  if (_meshParentTransform) {
    auto& tweens = engine::Engine::Get().Tweens();
    // An earlier tween on the model is ended first, so two punches don't work on the scale at
    // once.
    tweens.KillByTarget(*_meshParentTransform, true);
    _meshParentTransform->GetSceneObject().SetActive(true);
    if (celebrate) {
      engine::Transform* mesh = _meshParentTransform;
      const engine::Vector3 scale = _meshRendererInitialScale;
      // Setting the stored scale at the end keeps repeated punches from leaving the model slightly
      // off size.
      tweens.PunchScale(*mesh, engine::Vector3{0.1f, 0.1f, 0.1f}, kPunchDuration, 2, 1)
          .OnComplete([mesh, scale] { mesh->SetLocalScale(scale); });
    }
  }
  RemoveConstructionSite();
  if (_constructionLeftPanelRT) _constructionLeftPanelRT->SetActive(false);
  if (_livingTownPopulationClaimButton) {
    if (show)
      _livingTownPopulationClaimButton->Show(population);
    else
      _livingTownPopulationClaimButton->Hide();
  }
}

void LivingTownEarningBuildingRenderer::Hide() {
  LivingTownBuildingRenderer::Hide();
  if (_livingTownEarningsClaimButton) _livingTownEarningsClaimButton->Hide();
}

void LivingTownEarningBuildingRenderer::UnderConstruction(float elapsed, float total) {
  LivingTownBuildingRenderer::UnderConstruction(elapsed, total);
  if (_livingTownEarningsClaimButton) _livingTownEarningsClaimButton->Hide();
}

void LivingTownEarningBuildingRenderer::ConstructionComplete(bool show, int32_t population, bool fromReload) {
  LivingTownBuildingRenderer::ConstructionComplete(show, population, fromReload);
  // Only the unclaimed case hides the income button. When show is false its visibility is left as
  // it was, for other code to decide.
  if (show && _livingTownEarningsClaimButton) _livingTownEarningsClaimButton->Hide();
}

}  // namespace presswork
