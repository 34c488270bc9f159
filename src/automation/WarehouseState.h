#pragma once
// The warehouse's part of the state report's "meta" object.

#include <nlohmann/json_fwd.hpp>

namespace presswork::automation {

// With a warehouse: "warehouse" (its building's state), "stack", "band", "workers" ({state,
// carried}) and "constructions" ({id, state, delivered, needed}).
void AddWarehouseState(nlohmann::json& meta);

}  // namespace presswork::automation
