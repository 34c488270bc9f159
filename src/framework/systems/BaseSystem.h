#pragma once
// The base of every system: a component registered in the registry under its concrete class T,
// started once in a fixed order (register, set defaults, write the defaults into the save data,
// load the saved fields, initialise), and unregistered, de-initialised and saved when destroyed
// while the registry lives.

#include <string>

#include "src/framework/save/ISavable.h"
#include "src/framework/save/SavePersistence.h"
#include "src/framework/systems/ISystem.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {

template <class T>
class BaseSystem : public engine::Component, public ISystem, public ISavable {
 public:
  // The save system lists every object it ever saved; a destroyed one must leave that list.
  ~BaseSystem() override { ForgetThroughSaveSystem(this); }

  // The start: runs at creation and again, without effect, from GetSystem.
  void Init() {
    if (isInitialized) return;
    isInitialized = true;
    if (!Vantor::AddSystem<T>(this)) return;  // a second system of the class never starts
    SetDefaults();
    SaveDefaultsThroughSaveSystem(this);
    Load();
    Initialize();
  }

  bool IsSystemInitialized() const { return isInitialized; }

  void Load() final { LoadThroughSaveSystem(this); }
  void Save() final { SaveThroughSaveSystem(this); }

  void Initialize() override {}
  void DeInitialize() override {}
  void PostLoad() override {}
  void PreSave() override {}
  virtual void SetDefaults() {}
  void VisitSavedFields(SavedFieldVisitor&) override {}
  std::string SavableClassName() const override { return FullClassName<T>(); }

  // Creation step.
  void Awake() override { Init(); }

  // While the registry lives, a dying system leaves it and keeps its state in the save data;
  // at shut-down the save system's own pause and periodic saves already persisted it.
  void OnDestroy() override {
    if (!SingletonComponent<Vantor>::HasInstance()) return;
    Vantor::RemoveService<T>(this);
    DeInitialize();
    Save();
  }

 private:
  bool isInitialized = false;
};

}  // namespace presswork
