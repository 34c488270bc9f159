/*
 * Holds one remote setting as a typed value with a default. The constructor chosen by the
 * default's type fixes the value type, stores the default and asks the service at once for a
 * remote value. The SetValue overloads write the field of their own type.
 */
#include "src/sdk/RemoteConfigMarker.h"

#include "src/sdk/RemoteConfigSource.h"

namespace presswork {

RemoteConfigMarker::RemoteConfigMarker(std::string key, bool defaultValue)
    : _key(std::move(key)), _valueType(RemoteValueTypes::BOOL), _boolValue(defaultValue) {
  // Runs last, so the service receives a marker whose key, type and default are already set.
  FetchValuesIfPossible();
}
RemoteConfigMarker::RemoteConfigMarker(std::string key, int64_t defaultValue)
    : _key(std::move(key)), _valueType(RemoteValueTypes::LONG), _longValue(defaultValue) {
  FetchValuesIfPossible();
}
RemoteConfigMarker::RemoteConfigMarker(std::string key, double defaultValue)
    : _key(std::move(key)), _valueType(RemoteValueTypes::DOUBLE), _doubleValue(defaultValue) {
  FetchValuesIfPossible();
}
RemoteConfigMarker::RemoteConfigMarker(std::string key, std::string defaultValue)
    : _key(std::move(key)), _valueType(RemoteValueTypes::STRING), _stringValue(std::move(defaultValue)) {
  FetchValuesIfPossible();
}

void RemoteConfigMarker::FetchValuesIfPossible() {
  // When the service finds nothing, the default stays in place and only a log line tells of it.
  _hasReceivedValue = RemoteConfigService::TryGetConfigValue(*this);
  if (!_hasReceivedValue) LogRemoteConfig("Value with key " + _key + " not found inside remote values using default value");
}

void RemoteConfigMarker::CheckType(RemoteValueTypes type) const {
  // A mismatch is logged, not refused: a double given to a LONG marker still lands in _doubleValue
  // and leaves _longValue as it was.
  if (type != _valueType) LogRemoteConfig("Wront type cast");
}

void RemoteConfigMarker::SetValue(bool value) {
  CheckType(RemoteValueTypes::BOOL);
  _boolValue = value;
}
void RemoteConfigMarker::SetValue(int64_t value) {
  CheckType(RemoteValueTypes::LONG);
  _longValue = value;
}
void RemoteConfigMarker::SetValue(double value) {
  CheckType(RemoteValueTypes::DOUBLE);
  _doubleValue = value;
}
void RemoteConfigMarker::SetValue(std::string value) {
  CheckType(RemoteValueTypes::STRING);
  _stringValue = std::move(value);
}

}  // namespace presswork
