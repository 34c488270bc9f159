// PLACEHOLDER until the save system lands.
#include "src/framework/save/SavePersistence.h"

#include "src/framework/save/ISavable.h"

namespace presswork {
void SaveDefaultsThroughSaveSystem(ISavable*) {}
void LoadThroughSaveSystem(ISavable* target) {
  if (target) target->PostLoad();
}
void SaveThroughSaveSystem(ISavable* target) {
  if (target) target->PreSave();
}
}  // namespace presswork
