#pragma once
// A typed remote configuration value with its key and code default. When made, it asks the
// remote value source for a fetched value under its key and keeps the default when there is
// none. Until a source is installed every marker keeps its default.

#include <cstdint>
#include <functional>
#include <string>

namespace presswork {

enum class RemoteValueTypes { BOOL = 0, STRING = 1, DOUBLE = 2, LONG = 3 };

class RemoteConfigMarker;

// Where fetched remote values come from: answers true and stores the value in the marker when
// its key was fetched. Installed by the SDK once its remote configuration is fetched.
using RemoteValueSource = std::function<bool(RemoteConfigMarker&)>;
void SetRemoteValueSource(RemoteValueSource source);

class RemoteConfigMarker {
 public:
  RemoteConfigMarker(std::string key, bool defaultValue);
  RemoteConfigMarker(std::string key, int64_t defaultValue);
  RemoteConfigMarker(std::string key, double defaultValue);
  RemoteConfigMarker(std::string key, std::string defaultValue);

  void FetchValuesIfPossible();

  const std::string& Key() const { return _key; }
  RemoteValueTypes ValueType() const { return _valueType; }
  bool HasReceivedValue() const { return _hasReceivedValue; }
  int64_t GetLong() const { return _longValue; }
  double GetDouble() const { return _doubleValue; }
  const std::string& GetString() const { return _stringValue; }
  bool GetBool() const { return _boolValue; }

  void SetValue(int64_t v) { _longValue = v; }
  void SetValue(double v) { _doubleValue = v; }
  void SetValue(std::string v) { _stringValue = std::move(v); }
  void SetValue(bool v) { _boolValue = v; }

 private:
  std::string _key;
  RemoteValueTypes _valueType;
  int64_t _longValue = 0;
  double _doubleValue = 0;
  std::string _stringValue;
  bool _boolValue = false;
  bool _hasReceivedValue = false;
};

}  // namespace presswork
