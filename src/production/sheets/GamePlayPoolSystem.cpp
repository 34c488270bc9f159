#include "src/production/sheets/GamePlayPoolSystem.h"

namespace presswork {

void GamePlayPoolSystem::Awake() {
  Vantor::Provide<ILevelPools>(this);
  BaseSystem::Awake();
}

void GamePlayPoolSystem::OnDestroy() {
  Vantor::Withdraw<ILevelPools>(this);
  BaseSystem::OnDestroy();
}

void GamePlayPoolSystem::DespawnAll() {
  // A controller may leave while it returns its objects; walk a copy.
  const std::vector<Entry> entries = entries_;
  for (const Entry& e : entries) e.despawnable->DespawnAll();
}

}  // namespace presswork
