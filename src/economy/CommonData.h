#pragma once
// Values shared by every wallet currency: the start balances and the production tick interval.
// Authored; the member initialisers are the values a new asset starts with.

namespace presswork {

struct CommonData {
  float MONEY_FLOW_DURATION = 0.4f;  // seconds between two production ticks at normal speed
  float START_MONEY_CURRENCY = 200;
  float START_CRYPRO_CURRENCY = 10;
  float START_THIRD_CURRENCY = 50;
  float START_FOURTH_CURRENCY = 80;
  float START_GOLD_CURRENCY = 0;
  float START_TROPHY_CURRENCY = 0;
  float START_POPULATION_CURRENCY = 0;
  float MONEY_ROLL_SPEED = 200;  // degrees per second
};

}  // namespace presswork
