#pragma once
// The SDK's component, on its own object in the bootstrap scene. The first one made stays for
// the whole run (it survives scene changes); another destroys its object at once. When it starts
// it runs the core's initialisation (the packages, then the start-up scene); when it goes the
// packages are de-initialised.
//
// It also carries the SDK's small analytics helpers, which log through the installed analytics
// sink and write the event's header to the inform log.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "src/sdk/core/ZephelCore.h"

namespace presswork {

class EventParams;
class RemoteConfigMarker;

class Zephel : public engine::Component {
 public:
  Zephel() = default;
  explicit Zephel(ZephelDataContainer dataContainer) : _dataContainer(std::move(dataContainer)) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The surviving instance, or null.
  static Zephel* Instance();

  // Takes the fetched remote value for the marker's key and type; true when there was one.
  static bool TryGetConfigValue(RemoteConfigMarker& marker);

  static void Event(std::string_view header);
  // One number, "level_index".
  static void Event(std::string_view header, float level);
  // "level_index" first, then one text parameter per entry.
  static void Event(std::string_view header, float level, const EventParams& eventParams);
  // One text parameter per pair, in order.
  static void Event(std::string_view header, std::initializer_list<std::pair<std::string_view, std::string_view>> pairs);

 private:
  engine::Routine Run();

  ZephelDataContainer _dataContainer;
  bool duplicate_ = false;
};

}  // namespace presswork
