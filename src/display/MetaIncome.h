#pragma once
// What the income display needs of the meta layer beside the factory: whether a layer stands yet,
// and the gold a second it adds. The meta system provides it through the registry
// (Vantor::Provide) while it runs; without one, the display estimates the floor alone.

namespace presswork {

class IMetaIncome {
 public:
  virtual ~IMetaIncome() = default;
  virtual bool HasCurrentMeta() const = 0;
  virtual float GetGoldPerSecondIncrease() const = 0;
};

}  // namespace presswork
