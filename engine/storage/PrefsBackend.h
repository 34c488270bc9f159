#pragma once
// Where stored preferences are kept. A backend loads the whole set once when opened and
// stores the whole set on save; preferences are small, and whole-set writes are what makes a
// save atomic. Backends: in memory (tests, and the default), a file (FilePrefsBackend.h);
// a browser one would keep PrefsCodec's text under one localStorage key.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // The stored set. A store that is missing is empty; one that cannot be read or understood
  // is logged as a warning and answers empty, so the game starts with defaults.
  virtual PrefsValues Load() = 0;
  // Stores the whole set; false (with the reason logged) when it could not be written.
  virtual bool Save(const PrefsValues& values) = 0;
};

class MemoryPrefsBackend final : public PrefsBackend {
 public:
  MemoryPrefsBackend() = default;
  explicit MemoryPrefsBackend(PrefsValues stored) : stored_(std::move(stored)) {}

  PrefsValues Load() override { return stored_; }
  bool Save(const PrefsValues& values) override {
    stored_ = values;
    ++saves_;
    return true;
  }
  const PrefsValues& Stored() const { return stored_; }
  int SaveCount() const { return saves_; }

 private:
  PrefsValues stored_;
  int saves_ = 0;
};

}  // namespace engine
