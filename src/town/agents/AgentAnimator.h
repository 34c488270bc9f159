#pragma once
// The parameters an agent's animation controller is driven by: integers, floats and triggers by
// name. The animation itself is authored outside the code; this holds what the code sets.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace presswork {

class AgentAnimator final : public engine::Component {
 public:
  void SetInteger(std::string_view name, int value) { Slot(name).number = static_cast<float>(value); }
  void SetFloat(std::string_view name, float value) { Slot(name).number = value; }
  void SetTrigger(std::string_view name) { ++Slot(name).triggers; }
  // 0 for a parameter never set.
  int GetInteger(std::string_view name) const { return static_cast<int>(Find(name)); }
  float GetFloat(std::string_view name) const { return Find(name); }
  int TriggerCount(std::string_view name) const;

 private:
  struct Parameter {
    std::string name;
    float number = 0;
    int triggers = 0;
  };
  Parameter& Slot(std::string_view name);
  float Find(std::string_view name) const;

  std::vector<Parameter> parameters_;
};

}  // namespace presswork
