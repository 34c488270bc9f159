#include "src/framework/save/SavePersistence.h"

#include "src/framework/save/SaveSystem.h"

namespace presswork {

void SaveDefaultsThroughSaveSystem(ISavable* target) {
  if (SaveSystem* s = Vantor::GetSystem<SaveSystem>()) s->SaveDefaults(target);
}

void LoadThroughSaveSystem(ISavable* target) {
  if (SaveSystem* s = Vantor::GetSystem<SaveSystem>()) s->Load(target);
}

void SaveThroughSaveSystem(ISavable* target) {
  // Saving happens as systems die; a save system that already went is not brought back for it.
  if (SaveSystem* s = Vantor::FindSystem<SaveSystem>()) s->Save(target);
}

void ForgetThroughSaveSystem(ISavable* target) { SaveSystem::Forget(target); }

}  // namespace presswork
