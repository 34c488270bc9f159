/*
 * Keeps the waiting visuals in step with the meta layer: the created and released events hide and
 * show them, and Update animates their texts in between. The handlers are registered only while
 * the component is enabled. The dot count last written is remembered, so texts are touched only
 * when it changes.
 */
#include "src/meta/MetaPlaceHolder.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "src/progression/MetaEvents.h"

namespace presswork {
namespace {

constexpr std::string_view kTexts[] = {"The City is Loading", "The City is Loading.", "The City is Loading..",
                                       "The City is Loading..."};
// Ties the public constant to the first table entry at compile time, so changing one without the
// other fails the build.
static_assert(kTexts[0] == MetaPlaceHolder::TEXT);

// The remainder is cut to a whole number: 7.6 seconds gives 3.6, hence 3 dots, and 8.0 starts
// again at 0. The clamp keeps the table index valid for a negative time too.
int DotCount(double gameSeconds) {
  const int n = static_cast<int>(std::fmod(gameSeconds, 4.0));
  return n < 0 ? 0 : (n > 3 ? 3 : n);
}

}  // namespace

MetaPlaceHolder::MetaPlaceHolder(std::vector<engine::Text*> worldTexts, engine::SceneObject* renderersParent)
    : _renderersParentGO(renderersParent) {
  _worldTexts.reserve(worldTexts.size());
  for (engine::Text* t : worldTexts) _worldTexts.emplace_back(t);
}

std::string_view MetaPlaceHolder::LoadingText(double gameSeconds) { return kTexts[DotCount(gameSeconds)]; }

void MetaPlaceHolder::OnEnable() {
  EventManager::RegisterHandler(this, &MetaPlaceHolder::OnMetaCreated);
  EventManager::RegisterHandler(this, &MetaPlaceHolder::OnMetaReleased);
}

void MetaPlaceHolder::OnDisable() {
  EventManager::UnregisterHandler(this, &MetaPlaceHolder::OnMetaCreated);
  EventManager::UnregisterHandler(this, &MetaPlaceHolder::OnMetaReleased);
}

void MetaPlaceHolder::Update() {
  engine::SceneObject* visuals = _renderersParentGO.Get();
  if (!visuals || !visuals->ActiveInHierarchy()) return;
  const int dots = DotCount(engine::Time::GameTime());
  if (dots == shownDots_) return;  // the texts change once a second, not every frame
  shownDots_ = dots;
  for (const auto& text : _worldTexts)
    if (engine::Text* t = text.Get()) t->SetText(kTexts[dots]);
}

void MetaPlaceHolder::OnMetaCreated(MetaCreatedEvent&) {
  if (engine::SceneObject* visuals = _renderersParentGO.Get()) visuals->SetActive(false);
}

void MetaPlaceHolder::OnMetaReleased(MetaReleasedEvent&) {
  if (engine::SceneObject* visuals = _renderersParentGO.Get()) visuals->SetActive(true);
}

}  // namespace presswork
