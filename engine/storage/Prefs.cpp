/*
 * Keeps the preferences in a map of typed values and passes the whole map to a backend on Save.
 * Setters and getters touch memory alone, so changes since the last Save are lost if Open replaces
 * the map. The static Prefs calls reach the store through the current engine.
 */
#include "engine/storage/Prefs.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

// Starting with a memory backend keeps backend_ non-null, which Save and Backend() rely on; Open
// preserves this when handed null.
PrefsStore::PrefsStore() : backend_(std::make_unique<MemoryPrefsBackend>()) {}
PrefsStore::~PrefsStore() = default;

void PrefsStore::Open(std::unique_ptr<PrefsBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>();
  values_ = backend_->Load();
}

template <class T, class V>
void PrefsStore::Set(std::string_view key, V&& value) {
  // An existing entry is overwritten in place and may change type: SetFloat on an int key leaves a
  // float. The key is copied into a string just for a new entry.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second.template emplace<T>(std::forward<V>(value));
  } else {
    values_.emplace(std::string(key), PrefsValue(std::in_place_type<T>, std::forward<V>(value)));
  }
}

void PrefsStore::SetInt(std::string_view key, int value) { Set<int>(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set<float>(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set<std::string>(key, value); }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  // get_if matches the exact type without converting, so a stored float 2.0 read as an int gives
  // the default.
  const int* v = it != values_.end() ? std::get_if<int>(&it->second) : nullptr;
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  const float* v = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  const std::string* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return v ? *v : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PrefsStore::DeleteAll() { values_.clear(); }

bool PrefsStore::Save() { return backend_->Save(values_); }

PrefsStore& Prefs::Store() { return Engine::Get().Local<PrefsStore>(); }

}  // namespace engine
