/*
 * Keeps animation parameters in a list searched by name, where writers add a missing entry and
 * readers fall back to 0.
 */
#include "src/town/agents/AgentAnimator.h"

namespace presswork {

// The reference holds only until another new name is added, as push_back may move the entries.
AgentAnimator::Parameter& AgentAnimator::Slot(std::string_view name) {
  for (Parameter& p : parameters_)
    if (p.name == name) return p;
  parameters_.push_back({std::string(name), 0, 0});
  return parameters_.back();
}

float AgentAnimator::Find(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return p.number;
  return 0;
}

int AgentAnimator::TriggerCount(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return p.triggers;
  return 0;
}

}  // namespace presswork
