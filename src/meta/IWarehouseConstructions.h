#pragma once
// What the warehouse layer reads of the warehouse's constructions, apart from the layer itself
// so the constructions can answer it without knowing the layer's creator.

#include <cstddef>

#include "src/town/ConstructionState.h"

namespace presswork {

// The warehouse's constructions as the layer reads them: each site's state and its income.
class IWarehouseConstructions {
 public:
  virtual size_t ConstructionCount() const = 0;
  virtual ConstructionState ConstructionStateAt(size_t index) const = 0;
  virtual float ConstructionIncomeAt(size_t index) const = 0;

 protected:
  ~IWarehouseConstructions() = default;
};

}  // namespace presswork
