/*
 * Scrolls a strip's texture every frame and, when a meta is created, switches a list of decorative
 * objects so that the one at the meta index shows.
 */
#include "src/production/bands/BandDecor.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/systems/Vantor.h"
#include "src/progression/MetaEvents.h"

namespace presswork {

void BandSpeedBoost::Update() {
  if (renderer_) renderer_->textureOffset.y += engine::Time::DeltaTime() * offsetSpeed;
}

void FakeBandController::OnEnable() { EventManager::RegisterHandler(this, &FakeBandController::OnMetaCreated); }
void FakeBandController::OnDisable() { EventManager::UnregisterHandler(this, &FakeBandController::OnMetaCreated); }

void FakeBandController::OnMetaCreated(MetaCreatedEvent&) {
  // Index 0 stands in when no Vantor exists. With three objects, meta 1 shows objects_[1] alone
  // and meta 3 hides them all.
  const int32_t meta = SingletonComponent<Vantor>::HasInstance() ? Vantor::Instance()->MetaIndex() : 0;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) objects_[i]->SetActive(static_cast<int32_t>(i) == meta);
}

}  // namespace presswork
