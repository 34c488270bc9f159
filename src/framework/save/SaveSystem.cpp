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

namespace presswork {
namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string NameOf(const ISavable* target) { return target ? target->SavableClassName() : "ISavable"; }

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
  std::vector<ISavable*> items;
};

}  // namespace

// ---------------------------------------------------------------- paths

std::string SaveSystem::SavePath() { return engine::Engine::Get().GetPlatform().PersistentDataPath(); }

std::string SaveSystem::SaveFullPath() { return SavePath() + "/" + std::string(SaveFileNameWithExtention()); }

std::string SaveSystem::SavePrefsBackupKey() { return std::string(kProductName) + "_BACKUP"; }

bool SaveSystem::HasSave() { return engine::FileExists(SaveFullPath()); }

bool SaveSystem::HasBackup() { return engine::Prefs::HasKey(SavePrefsBackupKey()); }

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

SaveFormat SaveSystem::DataFormat() const {
  const ISaveFormatSource* app = Vantor::FindProvided<ISaveFormatSource>();
  return app ? app->SaveDataFormat() : SaveFormat::JSON;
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
  directWritableSaveData[std::string(key)] = std::move(value);
}

bool SaveSystem::TryGetDirectWritable(std::string_view key, IDirectWritable& value) const {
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
  if (isFirstRun) return;
  if (saveData.Empty()) {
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
  target->PostLoad();
}

void SaveSystem::Save(ISavable* target) {
  if (!target) {
    engine::Log::Info("Saving error: " + Upper(NameOf(target)) + " is null.");
    return;
  }
  Remember(target);
  target->PreSave();
  WriteVisitor visitor(*this, false);
  target->VisitSavedFields(visitor);
}

void SaveSystem::LoadAll() {
  // Index loop: a PostLoad may bring up a new system, which appends itself.
  auto& list = Savables();
  for (size_t i = 0; i < list.size(); ++i) Load(list[i]);
}

void SaveSystem::SaveAll() {
  auto& list = Savables();
  for (size_t i = 0; i < list.size(); ++i) Save(list[i]);
}

// ---------------------------------------------------------------- files

void SaveSystem::Read() {
  saveData = SaveData();
  const std::string path = SaveFullPath();
  if (!engine::FileExists(path)) return;
  std::string bytes;
  std::string error;
  if (!engine::ReadFile(path, bytes, &error)) {
    TryReadBackup(error);
    return;
  }
  DecodeResult decoded = DecodeSaveData(AsBytes(bytes), DataFormat());
  if (!decoded) {
    TryReadBackup(decoded.error);
    return;
  }
  saveData = std::move(*decoded.data);
}

bool SaveSystem::TryReadBackup(const std::string& failure) {
  // The file is unreadable; the backup in stored preferences may still hold the last good
  // state. Starting from defaults would let the next save overwrite everything.
  if (HasBackup()) {
    const auto bytes = engine::Base64Decode(engine::Prefs::GetString(SavePrefsBackupKey(), ""));
    if (bytes) {
      DecodeResult decoded = DecodeSaveData(*bytes, DataFormat());
      if (decoded) {
        saveData = std::move(*decoded.data);
        const std::string corrupt = SaveFullPath() + ".corrupt";
        std::remove(corrupt.c_str());
        std::rename(SaveFullPath().c_str(), corrupt.c_str());
        engine::Log::Warning("Reading error: " + failure + " The backup was used; the unreadable file was kept as " +
                             corrupt + ".");
        return true;
      }
    }
  }
  engine::Log::Warning("Reading error: " + failure);
  return false;
}

void SaveSystem::Write() {
  const std::vector<uint8_t> bytes = EncodeSaveData(saveData, DataFormat());
  std::string error;
  const bool ok = [&] {
    if (!engine::WriteFileAtomic(SaveFullPath(), AsText(bytes), &error)) return false;
    if (!engine::CreateDirectories(GetDirectWriteablePath(""), &error)) return false;
    for (const auto& [key, value] : directWritableSaveData)
      if (!engine::WriteFileAtomic(GetDirectWriteablePath(key), AsText(value->GetByteArray()), &error)) return false;
    return true;
  }();
  if (!ok) engine::Log::Warning("Writing error: " + error);
  engine::Prefs::SetString(SavePrefsBackupKey(), engine::Base64Encode(bytes));
}

void SaveSystem::PersistData() {
  SaveAll();
  Write();
  engine::Prefs::Save();
}

// ---------------------------------------------------------------- life cycle

void SaveSystem::Initialize() {
  BaseSystem::Initialize();
  StartHibritSaveRoutine();
}

void SaveSystem::StartHibritSaveRoutine() {
  if (!hibritSave) return;
  if (!hibritSaveRoutine.IsNull()) StopRoutine(hibritSaveRoutine);
  hibritSaveRoutine = StartRoutine(HibritSaveRoutine());
}

engine::Routine SaveSystem::HibritSaveRoutine() {
  for (;;) {
    co_await engine::WaitForSeconds(static_cast<float>(HIBRIT_SAVE_DURATION));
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
  Read();
  LoadAll();
  StartHibritSaveRoutine();
}

}  // namespace presswork
