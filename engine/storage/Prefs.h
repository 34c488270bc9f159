#pragma once
// Stored preferences: small int, float and string values under text keys that persist between
// runs. Reading a key that is missing, or that holds another type than asked for, answers the
// given default. Values live in memory; Save() hands the whole set to the backend, which is a
// memory one until Open() installs another (a file on the desktop). Nothing is saved
// implicitly: the application saves when it pauses or quits.
//
// PrefsStore is the store itself; Prefs is static access to the current engine's store (one
// per engine, so every test's engine starts empty).

#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/PrefsBackend.h"

namespace engine {

class PrefsStore {
 public:
  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Installs the backend and replaces every value in memory with what it holds.
  void Open(std::unique_ptr<PrefsBackend> backend);

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes every value through the backend; false when it failed (the backend logs why).
  bool Save();

  const PrefsValues& Values() const { return values_; }
  PrefsBackend& Backend() { return *backend_; }

 private:
  template <class T, class V>
  void Set(std::string_view key, V&& value);

  std::unique_ptr<PrefsBackend> backend_;
  PrefsValues values_;
};

class Prefs {
 public:
  static PrefsStore& Store();  // the current engine's

  static void Open(std::unique_ptr<PrefsBackend> backend) { Store().Open(std::move(backend)); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }
};

}  // namespace engine
