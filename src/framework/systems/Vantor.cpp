#include "src/framework/systems/Vantor.h"

namespace presswork {

// Created in this order, each taking its remote value now or keeping its default.
Vantor::Vantor()
    : _economyType("economy_type", int64_t{0}),
      _printValueMultiplier("print_value_multiplier", int64_t{1}),
      _metaSystemIndex("meta_index", int64_t{0}) {}

}  // namespace presswork
