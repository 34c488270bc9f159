/*
 * Runs a burst of icons as one timed tween sequence. MoveFromTo creates the icons and returns at
 * once; the sequence then calls Spread, Fly and Land in turn. Their common state is a Flight held
 * by the callbacks, so the CurrencyParticleFlow object itself may be gone long before the icons
 * land. Icons and target are weak references tested at each stage, since either can be destroyed
 * on the way.
 */
#include "src/display/CurrencyParticleFlow.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/display/DisplayRandom.h"

namespace presswork {

namespace {

// What the tween callbacks share; they hold it by a shared pointer, which fits their capture
// limit, and the last callback to go frees it.
struct Flight {
  std::vector<engine::Ref<engine::SceneObject>> icons;
  engine::Ref<engine::SceneObject> target;
  float flyTime = 0;
  float spread = 0;
  // Handed to the completion unchanged; an empty value means the burst carries no amount.
  std::optional<double> amount;
  CurrencyParticleFlow::Completion onComplete;
};

void Spread(Flight& f) {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  for (const auto& icon : f.icons) {
    if (!icon) continue;
    engine::Transform& t = icon->GetTransform();
    // The spread is in canvas units: the icons' local space under the panel.
    const engine::Vector3 offset{DisplayRandom::Range(-f.spread, f.spread), DisplayRandom::Range(-f.spread, f.spread), 0};
    tweens.LocalMove(t, t.LocalPosition() + offset, CurrencyParticleFlow::kSpreadSeconds);
  }
}

void Fly(Flight& f) {
  // Without a target the icons stay where they are, but Land still follows on the sequence and
  // clears them away.
  if (!f.target) return;
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // Read when the flight begins and not when the burst was made, so a panel that moved during the
  // spread is still hit. Later movement is not followed.
  const engine::Vector3 destination = f.target->GetTransform().Position();
  for (const auto& icon : f.icons) {
    if (!icon) continue;
    engine::Transform& t = icon->GetTransform();
    // What is left of the spread tween would otherwise compete with the flight for the icon's
    // position.
    tweens.KillByTarget(t);
    // Normal size is reached halfway: a flight of 0.4 seconds scales for 0.2.
    tweens.Scale(t, 1.0f, f.flyTime * 0.5f);
    tweens.Move(t, destination, f.flyTime);
  }
}

void Land(Flight& f) {
  if (engine::SceneObject* target = f.target.Get()) {
    engine::TweenManager& tweens = engine::Engine::Get().Tweens();
    engine::Transform& t = target->GetTransform();
    // Bursts can overlap, so a punch still running from an earlier one is ended before a new one
    // starts. The closing scale to 1 brings the target back to normal size even if that punch was
    // cut off midway.
    tweens.KillByTarget(t);
    const float p = CurrencyParticleFlow::kPunchScale;
    tweens.MakeSequence()
        .Append(tweens.PunchScale(t, {p, p, p}, CurrencyParticleFlow::kPunchSeconds, CurrencyParticleFlow::kPunchVibrato, 1))
        .Append(tweens.Scale(t, 1.0f, CurrencyParticleFlow::kSettleSeconds))
        .SetTarget(t);
  }
  // The icons are children of the panel and may have gone with it, hence the test before
  // destroying.
  for (const auto& icon : f.icons)
    if (engine::SceneObject* o = icon.Get()) engine::Destroy(*o);
  f.icons.clear();
  // Moved out first: the completion may start another flight.
  CurrencyParticleFlow::Completion done = std::move(f.onComplete);
  if (done) done(f.amount);
}

}  // namespace

CurrencyParticleFlow::CurrencyParticleFlow(float time, float startScale, float randomizePosition, int count,
                                           std::optional<double> currencyAmount)
    : time(time), startScale(startScale), randomizePosition(randomizePosition), count(count), currencyAmount(currencyAmount) {}

void CurrencyParticleFlow::MoveFromTo(std::string_view sprite, engine::Vector3 fromWorldPosition, engine::Transform& to,
                                      engine::Transform& parent, Completion onComplete) {
  auto flight = std::make_shared<Flight>();
  flight->target = &to.GetSceneObject();
  flight->spread = randomizePosition;
  flight->amount = currencyAmount;
  flight->onComplete = std::move(onComplete);
  // A negative count would turn into a huge size in the cast; the loop below simply makes no icons
  // for it.
  flight->icons.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& icon = engine::SceneObject::Create(kIconName, &parent);
    engine::RectTransform::Ensure(icon);
    auto& image = icon.AddComponent<engine::Image>(sprite);
    // Keeps the flying icons from taking touches meant for the controls beneath them.
    image.SetRaycastTarget(false);
    engine::Transform& t = icon.GetTransform();
    t.SetPosition(fromWorldPosition);
    engine::Vector3 local = t.LocalPosition();
    // The sender's world position may lie off the panel's plane. Flattening the local z puts the
    // icon into it, which works only after the icon has its parent and its world position.
    local.z = 0;
    t.SetLocalPosition(local);
    t.SetLocalScale({startScale, startScale, startScale});
    flight->icons.emplace_back(&icon);
  }
  time -= kAppearSeconds;
  time -= kSpreadSeconds;
  // A total of 0.7 seconds leaves 0.7 - 0.1 - 0.2 = 0.4 for the flight. Totals under 0.3 give a
  // flight of zero length, and the icons still appear and spread in full.
  flight->flyTime = time > 0 ? time : 0;

  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  tweens.MakeSequence()
      .AppendInterval(kAppearSeconds)
      .AppendCallback([flight] { Spread(*flight); })
      .AppendInterval(kSpreadSeconds)
      .AppendCallback([flight] { Fly(*flight); })
      .AppendInterval(flight->flyTime)
      .AppendCallback([flight] { Land(*flight); });
}

}  // namespace presswork
