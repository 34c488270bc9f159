/*
 * Shows the offer on the investor's floating button, runs its countdown and answers taps. Enabling
 * the button restores its scale and starts a sequence that empties the fills, and disabling it
 * stops that sequence. The fills are display only: nothing here acts when they reach zero. The tap
 * pop is a separate tween, found by its id, so a new pop or a new appearance can cancel the old
 * one.
 */
#include "src/offers/investor/InvestorWorldUIButton.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/offers/investor/InvestorOffer.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

float InvestorActiveSeconds() {
  const RemoteConfigurationSystem* remote = Vantor::GetSystem<RemoteConfigurationSystem>();
  return static_cast<float>(remote ? remote->investorActiveTime : 60);
}

InvestorWorldUIButton::InvestorWorldUIButton(engine::Text* activeCurrencyText, engine::Text* goldText,
                                             std::vector<engine::Image*> fillImages, float baseScale)
    : _activeCurrencyText(activeCurrencyText), goldText(goldText), baseScale_(baseScale) {
  for (engine::Image* image : fillImages) _fillImages.emplace_back(image);
}

void InvestorWorldUIButton::SetText(double activeCurrencyValue, double goldValue, CurrencyType activeCurrency) {
  if (engine::Text* text = _activeCurrencyText.Get())
    text->SetText(InvestorActiveCurrencyLabel(activeCurrency, activeCurrencyValue));
  if (engine::Text* text = goldText.Get()) text->SetText(InvestorGoldLabel(goldValue));
}

void InvestorWorldUIButton::OnEnable() {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // A pop cut short by the investor leaving must not leave the next one bigger.
  tweens.KillById(Id());
  GetTransform().SetLocalScale(engine::Vector3::One() * baseScale_);
  engine::Sequence sequence = tweens.MakeSequence();
  // Joined tweens start together, so the fills drain in step from 1 to 0; with 60 seconds, each
  // stands at 0.75 after 15. An image that is gone is left out.
  for (const engine::Ref<engine::Image>& ref : _fillImages) {
    engine::Image* image = ref.Get();
    if (!image) continue;
    image->SetFillAmount(1);
    sequence.Join(tweens.To([image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); },
                            0.0f, InvestorActiveSeconds())
                      .SetEase(engine::Ease::Linear));
  }
  // The target is what OnDisable uses to find and stop this sequence, whose callbacks hold plain
  // image pointers.
  sequence.SetTarget(GetTransform());
}

// A tap during a running pop starts over from the base scale; otherwise the new pop would take the
// enlarged size as its starting point. From a base of 0.02 the scale goes to 0.023 in 0.2 s and
// returns in another 0.2 s.
void PlayInvestorTapPop(engine::Transform& transform, float baseScale, engine::TweenId id) {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  tweens.KillById(id);
  transform.SetLocalScale(engine::Vector3::One() * baseScale);
  tweens.Scale(transform, baseScale * InvestorWorldUIButton::kTapScale, InvestorWorldUIButton::kTapSeconds)
      .SetEase(engine::Ease::OutSine)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetId(id);
}

void InvestorWorldUIButton::OnDisable() { engine::Engine::Get().Tweens().KillByTarget(GetTransform()); }

void InvestorWorldUIButton::Click() {
  // The action runs first and may hide the button. The pop is started regardless, and the next
  // OnEnable clears it by the same id.
  if (clickAction) clickAction();
  PlayInvestorTapPop(GetTransform(), baseScale_, Id());
}

}  // namespace presswork
