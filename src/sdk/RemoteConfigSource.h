#pragma once
// Where fetched remote configuration values come from, and the front that markers read them
// through.
//
// A source answers the value fetched under a key, as the service delivered it (bool, integer,
// double or text). RemoteConfigService converts it to the asking marker's type: a bool marker
// takes a bool, a long marker an integer or a double with an integral value in range, a double
// marker a double or an integer, a string marker a text. A value that does not convert, or that
// falls outside its key's range (RemoteValueLimits), counts as not received, and is logged.
//
// Until a source is installed the null source answers nothing, so every marker keeps its
// default. The installed source belongs to the engine run, like the SDK that installs it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"

namespace presswork {

class RemoteConfigMarker;

using RemoteValue = std::variant<bool, int64_t, double, std::string>;

class RemoteConfigSource {
 public:
  virtual ~RemoteConfigSource() = default;
  // The value fetched under key, or null when the key was not fetched.
  virtual const RemoteValue* Find(std::string_view key) const = 0;
  // Every fetched value, by key (for the log of a fetch); sources that cannot list say nothing.
  virtual void ForEach(const std::function<void(std::string_view, const RemoteValue&)>&) const {}
};

class NullRemoteConfigSource final : public RemoteConfigSource {
 public:
  const RemoteValue* Find(std::string_view) const override { return nullptr; }
};

// Values held in memory: what a fetch delivered, or values set by hand.
class RemoteValueTable final : public RemoteConfigSource {
 public:
  void Set(std::string key, RemoteValue value) { values_.insert_or_assign(std::move(key), std::move(value)); }
  const RemoteValue* Find(std::string_view key) const override;
  void ForEach(const std::function<void(std::string_view, const RemoteValue&)>& visit) const override {
    for (const auto& [key, value] : values_) visit(key, value);
  }
  size_t Count() const { return values_.size(); }
  void Clear() { values_.clear(); }

 private:
  std::map<std::string, RemoteValue, std::less<>> values_;
};

// Reads a flat JSON object of key -> bool, number or string into out. Anything else (not JSON,
// not an object, a null, array or object value, a key given twice) fails with the reason in
// error and leaves out empty.
bool ParseRemoteConfigJson(std::string_view text, RemoteValueTable& out, std::string& error);

// The values of a JSON file (see ParseRemoteConfigJson), read once when made. A file that cannot
// be read or is not valid is logged as an error naming its path and the reason, and the source
// then holds no values.
class JsonFileRemoteConfigSource final : public RemoteConfigSource {
 public:
  // Larger files are refused unread: a remote configuration is a handful of values.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  explicit JsonFileRemoteConfigSource(std::string path);

  const RemoteValue* Find(std::string_view key) const override { return values_.Find(key); }
  void ForEach(const std::function<void(std::string_view, const RemoteValue&)>& visit) const override {
    values_.ForEach(visit);
  }
  const std::string& Path() const { return path_; }
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }  // empty when the file was read
  size_t Count() const { return values_.Count(); }

 private:
  std::string path_;
  std::string error_;
  RemoteValueTable values_;
};

class RemoteConfigService {
 public:
  // Makes source the one markers read from now on; null puts the null source back. Markers made
  // earlier keep what they took. Needs a running engine.
  static void Install(std::unique_ptr<RemoteConfigSource> source);
  static const RemoteConfigSource& Source();

  // By the marker's type: when its key was fetched and the value converts, stores the value in
  // the marker (SetValue) and answers true.
  static bool TryGetConfigValue(RemoteConfigMarker& marker);
  static bool TryGetConfigValueBool(RemoteConfigMarker& marker);
  static bool TryGetConfigValueLong(RemoteConfigMarker& marker);
  static bool TryGetConfigValueDouble(RemoteConfigMarker& marker);
  static bool TryGetConfigValueString(RemoteConfigMarker& marker);
};

// A fetched value as text, as the log shows it: true/false, the number, or the text itself.
std::string RemoteValueText(const RemoteValue& value);

// One log line with the remote configuration tag; an ordinary line unless told otherwise.
void LogRemoteConfig(std::string_view message, engine::LogType type = engine::LogType::Log);

}  // namespace presswork
