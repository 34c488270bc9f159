#pragma once
// The attribution package (priority 0): analytics with the remote configuration, install
// attribution, the social SDK, the consent step and the tracking-permission step, started in
// that order, each awaited.

#include "src/sdk/attribution/AttributionData.h"
#include "src/sdk/core/IZephelPackage.h"

namespace presswork {

class AttributionPackage final : public IZephelPackage {
 public:
  static constexpr int _priority = AttributionDataContainer::Priority;

  explicit AttributionPackage(AttributionDataContainer dataContainer) : _dataContainer(std::move(dataContainer)) {}

  int Priority() const override { return _priority; }
  engine::Task<> Initialize() override;
  void DeInitialize() override;

 private:
  AttributionDataContainer _dataContainer;
};

}  // namespace presswork
