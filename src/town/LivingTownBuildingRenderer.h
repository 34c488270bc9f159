#pragma once
// How a town building looks through its life: hidden, a scaffolding with the time left, or the
// finished model with its population (and, for earning buildings, income) claim button.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace presswork {

class LivingTownConstructionSite;
class LivingTownEarningsClaimButton;
class LivingTownPopulationClaimButton;

// The effect templates shared by every building of a town.
struct LivingTownBuildingRenderData {
  engine::Template constructionStartVFX;
  engine::Template constructionCompleteVFX;
  engine::Template collectEarningsVFX;
};

class LivingTownBuildingRenderer : public engine::Component {
 public:
  struct Links {
    std::shared_ptr<const LivingTownBuildingRenderData> renderData;
    engine::Transform* canvasPoint = nullptr;       // where effects and buttons sit
    engine::Transform* meshParentTransform = nullptr;  // the building model
    engine::SceneObject* constructionLeftPanel = nullptr;
    engine::Text* constructionLeftText = nullptr;
    engine::Image* constructionLeftImage = nullptr;  // filled with the share of time left
    LivingTownPopulationClaimButton* populationClaimButton = nullptr;
    std::shared_ptr<const engine::Template> constructionSiteTemplate;
  };

  static constexpr float kSiteGrowDuration = 0.2f;
  static constexpr float kPunchDuration = 0.2f;

  LivingTownBuildingRenderer() = default;
  explicit LivingTownBuildingRenderer(const Links& links);

  virtual void Hide();
  // Seconds elapsed of total: the time left in the panel, the scaffolding up.
  virtual void UnderConstruction(float elapsed, float total);
  virtual void ConstructionComplete(bool showPopulationClaimButton, int32_t populationAmount, bool fromReloadState);

  // "3D 4H", "3H 20M", "0M 59S": the two largest parts of the time left, from days down.
  static std::string TimeLeftText(int64_t secondsLeft);

  // An effect from the render data at the canvas point (none without render data).
  void SpawnEffect(const engine::Template LivingTownBuildingRenderData::*effect);

  engine::Transform* CanvasPoint() const { return _canvasPoint; }
  engine::Transform* MeshParent() const { return _meshParentTransform; }
  engine::SceneObject* ConstructionLeftPanel() const { return _constructionLeftPanelRT; }
  engine::Text* ConstructionLeftText() const { return _constructionLeftText; }
  engine::Image* ConstructionLeftImage() const { return _constructionLeftImage; }
  LivingTownPopulationClaimButton* PopulationClaimButton() const { return _livingTownPopulationClaimButton; }
  LivingTownConstructionSite* ConstructionSite() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void RemoveConstructionSite();

  std::shared_ptr<const LivingTownBuildingRenderData> _livingTownBuildingRenderData;  // authored
  engine::Transform* _canvasPoint = nullptr;                                          // authored
  engine::Transform* _meshParentTransform = nullptr;                                  // authored
  engine::SceneObject* _constructionLeftPanelRT = nullptr;                            // authored
  engine::Text* _constructionLeftText = nullptr;                                      // authored
  engine::Image* _constructionLeftImage = nullptr;                                    // authored
  LivingTownPopulationClaimButton* _livingTownPopulationClaimButton = nullptr;        // authored
  std::shared_ptr<const engine::Template> _constructionSiteTemplate;                  // authored
  engine::Ref<engine::SceneObject> _constructionSite;
  engine::Vector3 _meshRendererInitialScale = engine::Vector3::One();
};

// An earning building's look: the income claim button is hidden whenever the building is not
// finished, and while the population claim button is shown.
class LivingTownEarningBuildingRenderer : public LivingTownBuildingRenderer {
 public:
  LivingTownEarningBuildingRenderer() = default;
  LivingTownEarningBuildingRenderer(const Links& links, LivingTownEarningsClaimButton* earningsClaimButton)
      : LivingTownBuildingRenderer(links), _livingTownEarningsClaimButton(earningsClaimButton) {}

  void Hide() override;
  void UnderConstruction(float elapsed, float total) override;
  void ConstructionComplete(bool showPopulationClaimButton, int32_t populationAmount, bool fromReloadState) override;

  LivingTownEarningsClaimButton* EarningsClaimButton() const { return _livingTownEarningsClaimButton; }

 private:
  LivingTownEarningsClaimButton* _livingTownEarningsClaimButton = nullptr;  // authored
};

}  // namespace presswork
