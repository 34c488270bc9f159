#pragma once
// Persistence. All persistent state lives in one map of typed values, the save data. Systems
// declare their saved fields; the save system copies them into the map (save) and back (load).
// The map is written to "Save.dat" in the persistent data folder every 15 seconds of game time
// and whenever the application is paused, with a Base64 copy of the same bytes in stored
// preferences under "Presswork_BACKUP".
//
// The file is replaced atomically (temporary file, flush, rename), so a crash mid-write leaves
// the previous save. A save file that cannot be read or decoded is recovered from the backup
// when the backup decodes; the unreadable file is kept beside it as "Save.dat.corrupt".

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "src/framework/save/IDirectWritable.h"
#include "src/framework/save/ISavable.h"
#include "src/framework/save/SaveCodec.h"
#include "src/framework/save/SaveData.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class SaveSystem : public BaseSystem<SaveSystem> {
 public:
  static constexpr int kExecutionPriority = -998;
  static constexpr int32_t HIBRIT_SAVE_DURATION = 15;

  // Value access. T is bool, int32_t, int64_t, float, double, std::string, DateTime,
  // GameStateHistory or SaveRecord.
  template <SaveValueType T>
  T Get(std::string_view key, T defaultValue) const {
    if (key.empty()) {
      engine::Log::Warning("Key is null or empty. Returning default value for requested type.");
      return defaultValue;
    }
    if (const T* v = saveData.Find<T>(key)) return *v;
    if (saveData.Contains(key)) WarnKindMismatch(key);
    return defaultValue;
  }
  template <SaveValueType T>
  void Set(std::string_view key, T value) {
    if (key.empty()) {
      engine::Log::Info("Key is null or empty");
      return;
    }
    saveData.Set<T>(key, std::move(value));
  }
  template <SaveValueType T>
  void SetDefault(std::string_view key, T value) {
    if (!saveData.Contains(key)) Set<T>(key, std::move(value));
  }
  // Direct-writable values go to their own files, not into the save data.
  void SetDirectWritable(std::string_view key, std::shared_ptr<IDirectWritable> value);
  bool TryGetDirectWritable(std::string_view key, IDirectWritable& value) const;

  // Object persistence. (Load() and Save() without a target are the system's own, from its base.)
  using BaseSystem::Load;
  using BaseSystem::Save;
  void SaveDefaults(ISavable* target);
  void Load(ISavable* target);
  void Save(ISavable* target);
  void LoadAll();
  void SaveAll();

  // File operations.
  void Read();
  void Write();
  void PersistData();

  static std::string SavePath();
  static std::string_view SaveFileNameWithExtention() { return "Save.dat"; }
  static std::string SaveFullPath();
  static std::string SavePrefsBackupKey();
  static bool HasSave();
  static bool HasBackup();
  static std::string GetDirectWriteablePath(std::string_view key);
  static void DeleteSave();
  static void DeleteBackup();
  SaveFormat DataFormat() const;

  const SaveData& Data() const { return saveData; }
  bool IsFirstRun() const { return isFirstRun; }
  void SetFirstRun(bool firstRun) { isFirstRun = firstRun; }
  void SetHibritSave(bool enabled) { hibritSave = enabled; }

  void Initialize() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StartHibritSaveRoutine();
  engine::Routine HibritSaveRoutine();
  std::vector<ISavable*>& Savables();
  void Remember(ISavable* target);
  bool TryReadBackup(const std::string& failure);
  static void WarnKindMismatch(std::string_view key);

  SaveData saveData;
  std::map<std::string, std::shared_ptr<IDirectWritable>, std::less<>> directWritableSaveData;
  bool isFirstRun = false;
  bool isSessionFirstRead = true;
  bool hibritSave = true;
  engine::RoutineHandle hibritSaveRoutine;
};

}  // namespace presswork
