#include "src/sdk/RemoteConfigMarker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace presswork {
namespace {
// The source belongs to the run, like the SDK that installs it.
struct RemoteSourceSlot {
  RemoteValueSource source;
};
}  // namespace

void SetRemoteValueSource(RemoteValueSource source) {
  engine::Engine::Get().Local<RemoteSourceSlot>().source = std::move(source);
}

RemoteConfigMarker::RemoteConfigMarker(std::string key, bool defaultValue)
    : _key(std::move(key)), _valueType(RemoteValueTypes::BOOL), _boolValue(defaultValue) {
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
  auto* slot = engine::Engine::Exists() ? engine::Engine::Get().FindLocal<RemoteSourceSlot>() : nullptr;
  _hasReceivedValue = slot && slot->source && slot->source(*this);
  if (!_hasReceivedValue)
    engine::Log::Info("#Remote# Value with key " + _key + " not found inside remote values using default value");
}

}  // namespace presswork
