/*
 * Moves its rectangle along a figure eight while a motion is set: SetTrigger starts it at phase 0,
 * Update advances the phase, Apply turns it into a position, and Rebind ends it at the rest
 * position taken in Awake.
 */
#include "src/app/handtutorial/HandAnimator.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace presswork {

void HandAnimator::Awake() {
  if (auto* rect = GetComponent<engine::RectTransform>()) rest = rect->AnchoredPosition();
}

void HandAnimator::SetTrigger(std::string_view name) {
  if (name != kHandMotion) return;
  motion = name;
  phase = 0;
  Apply();
}

void HandAnimator::Rebind() {
  motion.clear();
  speed = 1;
  phase = 0;
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(rest);
}

void HandAnimator::Update() {
  if (motion.empty()) return;
  phase += engine::Time::DeltaTime() * speed;
  // Keeps only the fraction, so 1.05 becomes 0.05 and the overshoot carries into the next lap.
  phase -= std::floor(phase);
  Apply();
}

// A lemniscate: one sweep of the angle draws both loops of the eight.
void HandAnimator::Apply() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect || motion.empty()) return;
  // With the default size, phase 0.125 lies about 85 in x and 60 in y from rest, and phase 0.25
  // lies 120 in x and 0 in y.
  const float a = 2 * std::numbers::pi_v<float> * phase;
  rect->SetAnchoredPosition({rest.x + size.x * 0.5f * std::sin(a), rest.y + size.y * 0.5f * std::sin(2 * a)});
}

}  // namespace presswork
