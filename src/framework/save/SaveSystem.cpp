/*
 * Moves game state between objects' fields, one in-memory map of typed values and the copies on
 * disk. Visitors copy fields into the map and back, while Read and Write move the whole map
 * between memory and storage, so Save alone leaves the disk untouched until PersistData runs. Read
 * turns to the backups when the main file holds no game, and Write proves that its bytes decode
 * before it replaces a file. Objects sit as raw pointers in an engine-wide list and must leave it
 * through Forget before they are freed. A routine and the pause callback trigger the writes.
 */
#include "src/framework/save/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "src/framework/save/SaveFormatSource.h"
#include "src/framework/Product.h"
#include "engine/storage/Base64.h"
#include "engine/core/Time.h"
#include "src/framework/save/SaveEvents.h"
#include "src/framework/save/SaveFiles.h"

namespace presswork {
namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string NameOf(const ISavable* target) { return target ? target->SavableClassName() : "ISavable"; }

// A view, not a copy: the string must outlive the span and stay unchanged while it is used.
std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
std::string_view AsText(const std::vector<uint8_t>& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Writes each field's current value into the save data: always (a save), or only where the key
// holds nothing yet (the defaults written at a system's start).
class WriteVisitor final : public UniformFieldVisitor<WriteVisitor> {
 public:
  WriteVisitor(SaveSystem& s, bool defaultsOnly) : s_(s), defaultsOnly_(defaultsOnly) {}

  template <class T>
  void Visit(std::string_view key, const T& value) {
    // SetDefault leaves an existing key alone, Set replaces it. Both end in the limit check of
    // Set, so a refused value leaves the older entry standing.
    if (defaultsOnly_) s_.SetDefault(key, value);
    else s_.Set(key, value);
  }

 private:
  SaveSystem& s_;
  bool defaultsOnly_;
};

// Sets each field whose key is present; absent keys leave the field as it is.
class LoadVisitor final : public UniformFieldVisitor<LoadVisitor> {
 public:
  explicit LoadVisitor(const SaveData& d) : d_(d) {}

  template <class T>
  void Visit(std::string_view key, T& field) {
    // Find gives null for an absent key and for a value of another type alike; Contains tells the
    // two apart, so that only the second is logged.
    if (const T* stored = d_.Find<T>(key)) {
      field = *stored;
    } else if (d_.Contains(key)) {
      engine::Log::Warning("Loading error: " + std::string(key) + " holds a value of another type; the field keeps its value.");
    }
  }

 private:
  const SaveData& d_;
};

// Every object that was ever loaded, saved or defaulted, once each, in first-use order.
struct SavableList {
  // Not owned. A pointer left here after its object is freed would be used by the next LoadAll or
  // SaveAll.
  std::vector<ISavable*> items;
};

}  // namespace

// ---------------------------------------------------------------- paths

std::string SaveSystem::SavePath() { return engine::Engine::Get().GetPlatform().PersistentDataPath(); }

std::string SaveSystem::SaveFullPath() { return SavePath() + "/" + std::string(SaveFileNameWithExtention()); }

std::string SaveSystem::SavePrefsBackupKey() { return std::string(kProductName) + "_BACKUP"; }

bool SaveSystem::HasSave() { return engine::FileExists(SaveFullPath()); }

bool SaveSystem::HasBackup() { return engine::Prefs::HasKey(SavePrefsBackupKey()); }

// An empty key gives the folder itself, which DeleteSave, Write and SetDefaults rely on; key "map"
// gives "<save path>/DirectPath/map.dat".
std::string SaveSystem::GetDirectWriteablePath(std::string_view key) {
  const std::string folder = SavePath() + "/DirectPath";
  return key.empty() ? folder : folder + "/" + std::string(key) + ".dat";
}

void SaveSystem::DeleteSave() {
  std::string error;
  if (!engine::RemoveAll(GetDirectWriteablePath(""), &error) || !engine::RemoveFile(SaveFullPath(), &error))
    engine::Log::Warning("Deleting error: " + SaveFullPath() + " " + error);
}

void SaveSystem::DeleteBackup() { engine::Prefs::DeleteKey(SavePrefsBackupKey()); }

// Encoding and decoding both ask here, so the answer has to stay the same between a write and the
// next read. JSON applies when no format source is provided.
SaveFormat SaveSystem::DataFormat() const {
  const ISaveFormatSource* app = Vantor::FindProvided<ISaveFormatSource>();
  return app ? app->SaveDataFormat() : SaveFormat::JSON;
}

// An empty problem text means the entry fits. The logged key is cut to 80 characters, so an
// overlong key cannot flood the log.
bool SaveSystem::WithinLimits(std::string_view key, const SaveValue& value) {
  const std::string problem = SaveEntryLimitProblem(key, value);
  if (problem.empty()) return true;
  engine::Log::Warning("Value refused for key " + std::string(key.substr(0, 80)) + ": " + problem);
  return false;
}

void SaveSystem::WarnKindMismatch(std::string_view key) {
  engine::Log::Warning("Key " + std::string(key) + " holds a value of another type. Returning default value for requested type.");
}

// ---------------------------------------------------------------- direct-writable values

void SaveSystem::SetDirectWritable(std::string_view key, std::shared_ptr<IDirectWritable> value) {
  if (key.empty()) {
    engine::Log::Info("Key is null or empty");
    return;
  }
  if (!value) {
    engine::Log::Info("Value is null");
    return;
  }
  // The value is only held here; its file is written by the next Write, from the bytes the object
  // gives at that moment.
  directWritableSaveData[std::string(key)] = std::move(value);
}

bool SaveSystem::TryGetDirectWritable(std::string_view key, IDirectWritable& value) const {
  // The value in memory goes first, since it may be newer than its file. A value found on disk is
  // handed over without being added to the map, and an empty file counts as no value.
  if (auto it = directWritableSaveData.find(key); it != directWritableSaveData.end()) {
    value.SetWritable(it->second->GetByteArray());
    return true;
  }
  const std::string path = GetDirectWriteablePath(key);
  std::string bytes;
  if (engine::FileExists(path) && engine::ReadFile(path, bytes, nullptr) && !bytes.empty()) {
    value.SetWritable(AsBytes(bytes));
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- object persistence

std::vector<ISavable*>& SaveSystem::Savables() { return engine::Engine::Get().Local<SavableList>().items; }

// Runs from destructors, possibly after the engine is gone, hence the Exists test. FindLocal is
// used so that a list which was never needed is not created during shut-down.
void SaveSystem::Forget(ISavable* target) {
  if (!engine::Engine::Exists()) return;
  SavableList* list = engine::Engine::Get().FindLocal<SavableList>();
  if (!list) return;
  list->items.erase(std::remove(list->items.begin(), list->items.end(), target), list->items.end());
}

void SaveSystem::Remember(ISavable* target) {
  auto& list = Savables();
  if (std::find(list.begin(), list.end(), target) == list.end()) list.push_back(target);
}

void SaveSystem::SaveDefaults(ISavable* target) {
  if (!target) {
    engine::Log::Warning("Saving defaults error: " + Upper(NameOf(target)) + " is null.");
    return;
  }
  Remember(target);
  // The disk must be read before any default goes in. Otherwise the defaults would make the map
  // non-empty, Load would skip its own read, and the next write would replace the stored game with
  // defaults.
  if (saveData.Empty()) Read();
  WriteVisitor visitor(*this, true);
  target->VisitSavedFields(visitor);
}

void SaveSystem::Load(ISavable* target) {
  if (!target) {
    engine::Log::Info("Loading error: " + NameOf(target) + " is null.");
    return;
  }
  Remember(target);
  // On a first run the fields keep their present values and PostLoad is not called, though the
  // object is already listed for later saves.
  if (isFirstRun) return;
  if (saveData.Empty()) {
    // The message is left out for the save system's own load.
    if (target != static_cast<ISavable*>(this))
      engine::Log::Info("Loading error: Save data is null, trying to read from disk.");
    Read();
  }
  if (saveData.Empty()) {
    engine::Log::Info("Loading error: Save data is empty, nothing to load.");
    return;
  }
  LoadVisitor visitor(saveData);
  target->VisitSavedFields(visitor);
  // Reached only when there was data to load, so an object cannot count on PostLoad at every
  // start.
  target->PostLoad();
}

void SaveSystem::Save(ISavable* target) {
  if (!target) {
    engine::Log::Info("Saving error: " + Upper(NameOf(target)) + " is null.");
    return;
  }
  Remember(target);
  // PreSave comes before the visitor, so that fields it updates are stored in their new state.
  target->PreSave();
  WriteVisitor visitor(*this, false);
  target->VisitSavedFields(visitor);
}

void SaveSystem::LoadAll() {
  // Index loop: a PostLoad may bring up a new system, which appends itself.
  auto& list = Savables();
  // The size is read anew each round, so objects appended on the way are loaded too; iterators
  // would be invalidated when the vector grows.
  for (size_t i = 0; i < list.size(); ++i) Load(list[i]);
}

void SaveSystem::SaveAll() {
  auto& list = Savables();
  for (size_t i = 0; i < list.size(); ++i) Save(list[i]);
}

// ---------------------------------------------------------------- files

namespace {

// The tail of a file error ("No space left on device"), which is what a player can act on.
std::string PlayerReason(const std::string& error) {
  // Takes the text after the last ": ", so "Save.dat: rename: No space left on device" gives "No
  // space left on device". A text without that separator is returned whole.
  const size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

// A copy holds a game when it decodes to at least one value.
bool HoldsGame(const DecodeResult& decoded) { return decoded && !decoded.data->Empty(); }

}  // namespace

void SaveSystem::Read() {
  // The map is emptied first, so a read that finds no game leaves it empty, which Load and
  // SaveDefaults test for.
  saveData = SaveData();
  badCopiesPending = false;
  const std::string path = SaveFullPath();
  std::string failure;  // why the file that is there holds no game
  // PathExists, so that anything in the file's place counts as an unreadable copy and not as a
  // missing file.
  if (engine::PathExists(path)) {
    std::string bytes;
    if (!engine::ReadFile(path, bytes, &failure, SaveCodecLimits::MaxEncodedBytes)) {
      TryReadBackup(failure);
      return;
    }
    DecodeResult decoded = DecodeSaveData(AsBytes(bytes), DataFormat());
    if (HoldsGame(decoded)) {
      saveData = std::move(*decoded.data);
      return;
    }
    failure = decoded ? "the save holds no values" : decoded.error;
  }
  // With no file in place, failure is still empty here; TryReadBackup takes that to mean "missing"
  // and has no bad file to keep aside.
  TryReadBackup(failure);
}

bool SaveSystem::TryReadBackup(const std::string& failure) {
  // The file holds no game; a backup may still hold the last good state. Starting from
  // defaults would let the next save overwrite everything.
  const std::string path = SaveFullPath();
  bool sawBadCopy = !failure.empty();
  // Takes over the decoded data. If a bad main file was there, it is moved aside now, before a
  // later write can replace it.
  auto use = [&](DecodeResult decoded, const std::string& source) {
    saveData = std::move(*decoded.data);
    if (failure.empty()) {
      engine::Log::Warning("Reading error: " + path + " is missing. The backup was used (" + source + ").");
    } else {
      const std::string kept = savefiles::KeepCorruptPath(path, path);
      engine::Log::Warning("Reading error: " + failure + " The backup was used (" + source + ")" +
                           (kept.empty() ? std::string(".") : "; the unreadable file was kept as " + kept + "."));
    }
    return true;
  };
  if (HasBackup()) {
    const auto bytes = engine::Base64Decode(engine::Prefs::GetString(SavePrefsBackupKey(), ""));
    if (bytes) {
      DecodeResult decoded = DecodeSaveData(*bytes, DataFormat());
      if (HoldsGame(decoded)) return use(std::move(decoded), "stored preferences");
    }
    // Reached when the stored text is not Base64 and when its bytes hold no game; either way it is
    // a copy worth keeping.
    sawBadCopy = true;
  }
  for (int n = 1; n <= savefiles::kBackupFiles; ++n) {
    const std::string backup = savefiles::BackupPath(path, n);
    // A gap in the numbers is no bad copy, and a higher number may still hold a game, so the
    // search goes on.
    if (!engine::PathExists(backup)) continue;
    std::string bytes;
    if (engine::ReadFile(backup, bytes, nullptr, SaveCodecLimits::MaxEncodedBytes)) {
      DecodeResult decoded = DecodeSaveData(AsBytes(bytes), DataFormat());
      if (HoldsGame(decoded)) return use(std::move(decoded), backup);
    }
    sawBadCopy = true;
  }
  if (sawBadCopy) {
    // Nothing here is overwritten: the first write keeps every bad copy aside.
    badCopiesPending = true;
    engine::Log::Warning("Reading error: " + (failure.empty() ? path + " is missing." : failure) +
                         " No copy holds a game; the game starts fresh and keeps the unreadable copies.");
  }
  return false;
}

void SaveSystem::KeepBadCopies() {
  const std::string path = SaveFullPath();
  // Oldest first, so that the limit on kept copies drops the oldest.
  for (int n = savefiles::kBackupFiles; n >= 1; --n) savefiles::KeepCorruptPath(path, savefiles::BackupPath(path, n));
  // The preferences copy is kept as its Base64 text, not decoded, because it may be the decoding
  // that failed.
  if (HasBackup()) savefiles::KeepCorruptBytes(path, engine::Prefs::GetString(SavePrefsBackupKey(), ""));
  savefiles::KeepCorruptPath(path, path);
}

bool SaveSystem::Write() {
  const std::vector<uint8_t> bytes = EncodeSaveData(saveData, DataFormat());
  // What the reader would refuse must not replace a copy that reads.
  if (DecodeResult check = DecodeSaveData(bytes, DataFormat()); !check) {
    RecordWrite(false, "the save would not read back: " + check.error);
    return false;
  }
  // Must come before the file, the backups and the preferences are written, as each of those steps
  // would overwrite a copy being kept.
  if (badCopiesPending) {
    KeepBadCopies();
    badCopiesPending = false;
  }
  const std::string path = SaveFullPath();
  // A folder or a link loop in the file's place refuses every rename over it.
  if (engine::PathExists(path) && !engine::FileExists(path)) savefiles::KeepCorruptPath(path, path);
  std::string error;
  // The steps run in order and the first failure skips the rest, leaving its reason in error.
  const bool ok = [&] {
    if (!engine::WriteFileAtomic(path, AsText(bytes), &error)) return false;
    std::string back;
    if (!engine::ReadFile(path, back, &error, SaveCodecLimits::MaxEncodedBytes)) return false;
    if (back != AsText(bytes)) {
      error = "'" + path + "' did not read back as written";
      return false;
    }
    // The backups move only after the file has read back equal, so a damaged write cannot push a
    // good backup out.
    if (!savefiles::RotateBackups(path, AsText(bytes), &error)) return false;
    if (!engine::CreateDirectories(GetDirectWriteablePath(""), &error)) return false;
    for (const auto& [key, value] : directWritableSaveData)
      if (!engine::WriteFileAtomic(GetDirectWriteablePath(key), AsText(value->GetByteArray()), &error)) return false;
    return true;
  }();
  // Done even when the file steps failed: these bytes passed the decode check, and a full disk may
  // still leave this copy as the newest one.
  engine::Prefs::SetString(SavePrefsBackupKey(), engine::Base64Encode(bytes));
  RecordWrite(ok, error);
  return ok;
}

void SaveSystem::RecordWrite(bool ok, const std::string& error) {
  ++writeStatus.attempts;
  if (ok) {
    writeStatus.lastWrite =
        DateTime::FromUnixSeconds(engine::Engine::Get().GetPlatform().UtcNow()).ToIsoString();
    writeStatus.lastError.clear();
    writeStatus.consecutiveFailures = 0;
    return;
  }
  engine::Log::Warning("Writing error: " + error);
  writeStatus.lastError = error;
  ++writeStatus.consecutiveFailures;
  // Real time, limiting the player's notice to one a minute; the log still gets every failure.
  // With failures at 100, 101, 103, 107, 115, 131 and 163 seconds, notices go out at 100 and 163.
  const double now = engine::Time::UnscaledTime();
  if (lastFailureNotice >= 0 && now - lastFailureNotice < 60) return;
  lastFailureNotice = now;
  SaveWriteFailedEvent::Create("Progress could not be saved: " + PlayerReason(error)).Send();
}

double SaveSystem::NextWriteDelay() const {
  const int failures = writeStatus.consecutiveFailures;
  // One failure gives 1 << 0 = 1 second, six give 1 << 5 = 32, seven or more give 60, which also
  // keeps the shift small. The first success resets the count and brings back the 15-second
  // period.
  if (failures == 0) return HIBRIT_SAVE_DURATION;
  // 1, 2, 4 ... seconds, then once a minute: soon enough to catch a freed disk, rare enough
  // not to hammer a broken one.
  return failures > 6 ? 60.0 : static_cast<double>(1 << (failures - 1));
}

void SaveSystem::PersistData() {
  // The order matters: fields go into the map, the map into the file and the preferences, and the
  // preferences are saved last so that they include the new backup. Write's result is not needed
  // here, since RecordWrite has noted it.
  SaveAll();
  Write();
  engine::Prefs::Save();
}

std::vector<uint8_t> SaveSystem::ExportBytes() {
  SaveAll();
  return EncodeSaveData(saveData, DataFormat());
}

bool SaveSystem::CheckSaveBytes(std::span<const uint8_t> bytes, SaveFormat format, std::string* error) {
  DecodeResult decoded = DecodeSaveData(bytes, format);
  if (HoldsGame(decoded)) return true;
  // Bytes that decode to an empty map are refused too, with a reason of their own, as
  // decoded.error describes only failed decoding.
  if (error) *error = decoded ? "the file holds no game" : decoded.error;
  return false;
}

bool SaveSystem::ImportFile(const std::string& folder, std::span<const uint8_t> bytes, SaveFormat format,
                            std::string* error) {
  if (!CheckSaveBytes(bytes, format, error)) return false;
  const std::string path = folder + "/" + std::string(SaveFileNameWithExtention());
  std::string previous;
  if (engine::PathExists(path)) {
    // A previous save that holds a game moves into the backups, and if that fails the import stops
    // with the file still in place. One that holds none is set aside as corrupt, so it takes no
    // backup slot.
    if (engine::ReadFile(path, previous, nullptr, SaveCodecLimits::MaxEncodedBytes) &&
        HoldsGame(DecodeSaveData(AsBytes(previous), format))) {
      if (!savefiles::RotateBackups(path, previous, error)) return false;
    } else {
      savefiles::KeepCorruptPath(path, path);
    }
  }
  // The temporary vector lives until the call returns, so the view made from it stays valid
  // throughout the write.
  return engine::WriteFileAtomic(path, AsText(std::vector<uint8_t>(bytes.begin(), bytes.end())), error);
}

// ---------------------------------------------------------------- life cycle

void SaveSystem::SetDefaults() {
  // What a crash between creating a temporary file and renaming it left behind.
  savefiles::RemoveStaleTemporaries(SavePath());
  // Direct-writable files are written atomically as well, so their folder can hold such leftovers
  // too.
  savefiles::RemoveStaleTemporaries(GetDirectWriteablePath(""));
}

void SaveSystem::Initialize() {
  BaseSystem::Initialize();
  // Started after the base's start order has loaded the fields, so a periodic save cannot store
  // values from before the load.
  StartHibritSaveRoutine();
}

void SaveSystem::StartHibritSaveRoutine() {
  if (!hibritSave) return;
  // Stopping the old routine keeps a single one running; two would write twice per period. A
  // restart also begins a new full wait.
  if (!hibritSaveRoutine.IsNull()) StopRoutine(hibritSaveRoutine);
  hibritSaveRoutine = StartRoutine(HibritSaveRoutine());
}

engine::Routine SaveSystem::HibritSaveRoutine() {
  for (;;) {
    // The delay is worked out anew each round, so a failed write shortens the very next wait.
    // Waiting comes first, so nothing is written at the start itself.
    co_await engine::WaitForSeconds(static_cast<float>(NextWriteDelay()));
    PersistData();
  }
}

void SaveSystem::OnApplicationPause(bool paused) {
  if (paused) {
    PersistData();
    return;
  }
  // The engine reports one un-pause right after start-up; there is nothing to re-read then.
  if (isSessionFirstRead) {
    isSessionFirstRead = false;
    return;
  }
  // After a failed write the file is older than the game in memory; reading it would roll
  // the player's progress back.
  if (writeStatus.consecutiveFailures == 0) {
    // Read replaces the whole map, so LoadAll has to follow to bring the objects' fields in line
    // with it.
    Read();
    LoadAll();
  } else {
    engine::Log::Warning("The last save failed; the game goes on from memory.");
  }
  StartHibritSaveRoutine();
}

}  // namespace presswork
