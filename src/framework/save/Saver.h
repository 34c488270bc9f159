#pragma once
// Persistent single values of a scene component, under keys formed from an authored prefix,
// "_", an authored id, "_" and the value's key.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "src/framework/save/SaveSystem.h"

namespace presswork {

class Saver : public engine::Component {
 public:
  Saver() = default;
  Saver(std::string prefix, std::string guid) : prefix(std::move(prefix)), guid(std::move(guid)) {}

  const std::string& Prefix() const { return prefix; }
  const std::string& GUID() const { return guid; }

  std::string GetFullSaveKey(std::string_view key) {
    if (_saveKeyPrefix.empty()) _saveKeyPrefix = prefix + "_" + guid;
    return _saveKeyPrefix + "_" + std::string(key);
  }

  template <SaveValueType T>
  void SetValue(std::string_view key, T value) {
    if (SaveSystem* s = System()) s->Set<T>(GetFullSaveKey(key), std::move(value));
  }

  // A value still stored under the older "Level1_" form of its key is found there and from
  // then on kept under the plain key too.
  template <SaveValueType T>
  T GetValue(std::string_view key, T defaultValue) {
    SaveSystem* s = System();
    if (!s) return defaultValue;
    const std::string full = GetFullSaveKey(key);
    T v = s->Get<T>(full, defaultValue);
    if (v == defaultValue) {
      v = s->Get<T>("Level1_" + full, defaultValue);
      s->Set<T>(full, v);
    }
    return v;
  }

 private:
  SaveSystem* System() {
    if (!_saveSystem) _saveSystem = Vantor::GetSystem<SaveSystem>();
    return _saveSystem.Get();
  }

  [[maybe_unused]] bool lock_guid = true;  // an editor setting, not read at run time
  std::string prefix;     // authored
  std::string guid;       // authored, unique per component
  engine::Ref<SaveSystem> _saveSystem;  // checked: the system may be replaced
  std::string _saveKeyPrefix;
};

}  // namespace presswork
