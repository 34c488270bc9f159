#pragma once
// The scaffolding over a building under construction, with its animated workers' tools. The
// animators stand in for authored animation controllers: they only remember the trigger they
// were given, which the renderer sets once work on the site has begun.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace presswork {

class ConstructionSiteAnimator : public engine::Component {
 public:
  static constexpr std::string_view kWorkTrigger = "Work";

  void SetTrigger(std::string_view trigger) {
    lastTrigger_ = trigger;
    ++triggerCount_;
  }
  const std::string& LastTrigger() const { return lastTrigger_; }
  int TriggerCount() const { return triggerCount_; }

 private:
  std::string lastTrigger_;
  int triggerCount_ = 0;
};

class LivingTownConstructionSite : public engine::Component {
 public:
  LivingTownConstructionSite() = default;
  explicit LivingTownConstructionSite(std::vector<ConstructionSiteAnimator*> animators)
      : _animators(std::move(animators)) {}

  const std::vector<ConstructionSiteAnimator*>& Animators() const { return _animators; }

 private:
  std::vector<ConstructionSiteAnimator*> _animators;  // authored
};

}  // namespace presswork
