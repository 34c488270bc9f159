#pragma once
// One burst of currency icons flying from a point to a panel: the icons appear at the sender,
// spread out, then shrink to their normal size while they fly onto the target, which punches
// as they land. The flight runs on the engine's tweens rather than on a component's routine, so
// it keeps going when the panel that started it is switched off; its completion still reports
// the amount, which the wallet then counts into every enabled panel.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace presswork {

class CurrencyParticleFlow {
 public:
  using Completion = std::function<void(std::optional<double>)>;

  // Seconds the icons take to appear and to spread; the rest of `time` is the flight itself.
  static constexpr float kAppearSeconds = 0.1f;
  static constexpr float kSpreadSeconds = 0.2f;
  static constexpr float kPunchScale = 1.25f;
  static constexpr float kPunchSeconds = 0.3f;
  static constexpr int kPunchVibrato = 4;
  static constexpr float kSettleSeconds = 0.1f;
  // The name the icons' objects carry.
  static constexpr const char* kIconName = "FlyingCurrencyIcon";

  CurrencyParticleFlow(float time, float startScale, float randomizePosition, int count,
                       std::optional<double> currencyAmount = std::nullopt);

  // Creates the icons under `parent` at the world position `from`, flies them to `to` and calls
  // onComplete(currencyAmount) when they land. A target destroyed in flight skips the punch;
  // the completion is still called.
  void MoveFromTo(std::string_view sprite, engine::Vector3 fromWorldPosition, engine::Transform& to,
                  engine::Transform& parent, Completion onComplete);

  float Time() const { return time; }
  float StartScale() const { return startScale; }
  float RandomizePosition() const { return randomizePosition; }
  int Count() const { return count; }
  std::optional<double> CurrencyAmount() const { return currencyAmount; }

 private:
  float time;
  float startScale;
  float randomizePosition;
  int count;
  std::optional<double> currencyAmount;
};

}  // namespace presswork
