#pragma once
// Persistence. All persistent state lives in one map of typed values, the save data. Systems
// declare their saved fields; the save system copies them into the map (save) and back (load).
// The map is written to "Save.dat" in the persistent data folder every 15 seconds of game time
// and whenever the application is paused, with a Base64 copy of the same bytes in stored
// preferences under "Presswork_BACKUP".
//
// The file is replaced atomically (temporary file, flush, rename), so a crash mid-write leaves
// the previous save; each save that reads back also becomes "Save.dat.bak1" (the older ones
// move to bak2 and bak3). A start finds the game in the first copy that holds one: the file,
// the backup in stored preferences, bak1, bak2, bak3. Unreadable copies are kept as dated
// ".corrupt" files (see SaveFiles.h) and never overwritten with a fresh game.
//
// A write that fails leaves the game running from memory: it is retried with growing pauses,
// the player is told (SaveWriteFailedEvent), and a resume does not re-read the older file.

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

// How the writes went, for the state report.
struct SaveWriteStatus {
  std::string lastWrite;  // UTC time of the last write that read back, ISO 8601; empty before
  std::string lastError;  // why the last write failed; empty when it succeeded
  int consecutiveFailures = 0;
  long long attempts = 0;  // writes tried this run, whatever their outcome
};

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
    SaveValue v(std::in_place_type<T>, std::move(value));
    if (!WithinLimits(key, v)) return;
    saveData.SetValue(key, std::move(v));
  }
  // The same, finding the value through a handle kept by the caller (a value read or set many
  // times a frame).
  template <SaveValueType T>
  T Get(std::string_view key, T defaultValue, SaveValueHandle& handle) const {
    if (key.empty()) return Get<T>(key, std::move(defaultValue));
    if (const SaveValue* found = handle.Find(saveData, key)) {
      if (const T* v = std::get_if<T>(found)) return *v;
      WarnKindMismatch(key);
    }
    return defaultValue;
  }
  template <SaveValueType T>
  void Set(std::string_view key, T value, SaveValueHandle& handle) {
    SaveValue* found = key.empty() ? nullptr : handle.Find(saveData, key);
    if (!found) return Set<T>(key, std::move(value));
    SaveValue v(std::in_place_type<T>, std::move(value));
    if (!WithinLimits(key, v)) return;
    *found = std::move(v);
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
  // Answers whether the file and its backups now hold the save data.
  bool Write();
  void PersistData();
  const SaveWriteStatus& WriteStatus() const { return writeStatus; }
  // Pause before the next periodic write: the period, or a shorter, growing one while writes fail.
  double NextWriteDelay() const;

  // The whole save as its file's bytes, with every system's fields as they are now.
  std::vector<uint8_t> ExportBytes();
  // Replaces "Save.dat" in folder by bytes, before the game starts there: the bytes must decode
  // to a game first, and the save they replace becomes the newest backup file.
  static bool ImportFile(const std::string& folder, std::span<const uint8_t> bytes, SaveFormat format,
                         std::string* error);
  // Whether bytes decode in full, in the format, to a game; the reason in *error otherwise.
  static bool CheckSaveBytes(std::span<const uint8_t> bytes, SaveFormat format, std::string* error);

  static std::string SavePath();
  static std::string_view SaveFileNameWithExtention() { return "Save.dat"; }
  static std::string SaveFullPath();
  static std::string SavePrefsBackupKey();
  static bool HasSave();
  static bool HasBackup();
  static std::string GetDirectWriteablePath(std::string_view key);
  static void DeleteSave();
  static void DeleteBackup();
  // An object that is going away leaves the list of savables (so no later LoadAll or SaveAll
  // reaches freed memory). Needs no save system: the list outlives it.
  static void Forget(ISavable* target);
  SaveFormat DataFormat() const;

  const SaveData& Data() const { return saveData; }
  bool IsFirstRun() const { return isFirstRun; }
  void SetFirstRun(bool firstRun) { isFirstRun = firstRun; }
  void SetHibritSave(bool enabled) { hibritSave = enabled; }

  void SetDefaults() override;
  void Initialize() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StartHibritSaveRoutine();
  engine::Routine HibritSaveRoutine();
  std::vector<ISavable*>& Savables();
  void Remember(ISavable* target);
  bool TryReadBackup(const std::string& failure);
  void KeepBadCopies();
  void RecordWrite(bool ok, const std::string& error);
  static bool WithinLimits(std::string_view key, const SaveValue& value);
  static void WarnKindMismatch(std::string_view key);

  SaveData saveData;
  std::map<std::string, std::shared_ptr<IDirectWritable>, std::less<>> directWritableSaveData;
  bool isFirstRun = false;
  bool isSessionFirstRead = true;
  bool hibritSave = true;
  engine::RoutineHandle hibritSaveRoutine;
  // The start found bad copies and no game: they are kept aside before the first write.
  bool badCopiesPending = false;
  SaveWriteStatus writeStatus;
  double lastFailureNotice = -1;  // real seconds; below zero before the first
};

}  // namespace presswork
