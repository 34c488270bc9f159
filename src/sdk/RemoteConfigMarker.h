#pragma once
// A typed remote configuration value with its key and code default. When made, it asks the
// installed remote value source (RemoteConfigService) for a fetched value under its key and
// keeps the default when there is none. Only the field of the marker's own type is meaningful.

#include <cstdint>
#include <string>

namespace presswork {

enum class RemoteValueTypes { BOOL = 0, STRING = 1, DOUBLE = 2, LONG = 3 };

class RemoteConfigMarker {
 public:
  RemoteConfigMarker(std::string key, bool defaultValue);
  RemoteConfigMarker(std::string key, int64_t defaultValue);
  RemoteConfigMarker(std::string key, double defaultValue);
  RemoteConfigMarker(std::string key, std::string defaultValue);
  // A literal would otherwise pick the bool constructor.
  RemoteConfigMarker(std::string key, const char* defaultValue)
      : RemoteConfigMarker(std::move(key), std::string(defaultValue)) {}

  // Takes the fetched remote value when the source has one, else keeps the current value and
  // logs that the default is used.
  void FetchValuesIfPossible();

  // Stores the value in the field of its own type. A value of another type than the marker's
  // is logged as a wrong cast and stored all the same, so the marker's own getter keeps
  // answering the old value.
  void SetValue(bool value);
  void SetValue(int64_t value);
  void SetValue(double value);
  void SetValue(std::string value);
  void SetValue(const char* value) { SetValue(std::string(value)); }

  const std::string& Key() const { return _key; }
  RemoteValueTypes ValueType() const { return _valueType; }
  bool HasReceivedValue() const { return _hasReceivedValue; }
  bool GetBool() const { return _boolValue; }
  int64_t GetLong() const { return _longValue; }
  double GetDouble() const { return _doubleValue; }
  const std::string& GetString() const { return _stringValue; }

 private:
  void CheckType(RemoteValueTypes type) const;

  std::string _key;
  RemoteValueTypes _valueType;
  int64_t _longValue = 0;
  double _doubleValue = 0;
  std::string _stringValue;
  bool _boolValue = false;
  bool _hasReceivedValue = false;
};

}  // namespace presswork
