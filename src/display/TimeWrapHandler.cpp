/*
 * Turns a span of time into wallet credits by multiplying its seconds by the offline earning
 * system's per-second Money and Gold rates. UseTimeWrap finds the canvas point, credits each
 * currency from its own side of it, and sends the event last, after both credits were tried.
 */
#include "src/display/TimeWrapHandler.h"

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "src/app/windows/StaticMainCanvas.h"
#include "src/app/windows/WindowSystem.h"
#include "src/display/CurrencyDisplayEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/OfflineEarningSystem.h"

namespace presswork {

OfflineEarningSystem* TimeWrapHandler::Offline() { return Vantor::GetSystem(_offlineEarningSystem); }

CurrencySystem* TimeWrapHandler::Wallet() { return Vantor::GetSystem(_currencySystem); }

void TimeWrapHandler::AddMoneyTimeWrap(std::chrono::seconds timeSpan, engine::Vector3 senderPos) {
  OfflineEarningSystem* offline = Offline();
  CurrencySystem* wallet = Wallet();
  CurrencyData* money = wallet ? wallet->GetMoneyCurrency() : nullptr;
  // A missing system or currency skips this credit silently; Gold makes its own check, so one can
  // go through without the other.
  if (!offline || !money) return;
  const double amount = static_cast<double>(timeSpan.count()) * offline->GetCurrecyMoneySecondsValue();
  // Sender None keeps AddCurrencyEvent from being sent; the cumulative totals are still told.
  money->AddCurrency(amount, CurrencySenderType::None, senderPos, nullptr);
}

void TimeWrapHandler::AddGoldTimeWrap(std::chrono::seconds timeSpan, engine::Vector3 senderPos) {
  OfflineEarningSystem* offline = Offline();
  CurrencySystem* wallet = Wallet();
  CurrencyData* gold = wallet ? wallet->GetGoldCurrency() : nullptr;
  if (!offline || !gold) return;
  const double amount = static_cast<double>(timeSpan.count()) * offline->GetCurrecyGoldSecondsValue();
  gold->AddCurrency(amount, CurrencySenderType::None, senderPos, nullptr);
}

engine::Vector3 TimeWrapHandler::MainCanvasPosition() {
  WindowSystem* windows = Vantor::GetSystem<WindowSystem>();
  StaticMainCanvas* canvas = windows ? windows->Get<StaticMainCanvas>() : nullptr;
  // Searches the scene when the window system has no canvas to give; if that fails too, the origin
  // is answered.
  if (!canvas) canvas = engine::FindObjectOfType<StaticMainCanvas>();
  return canvas ? canvas->GetTransform().Position() : engine::Vector3{};
}

engine::Vector3 TimeWrapHandler::UseTimeWrap(std::chrono::seconds timeSpan) {
  const engine::Vector3 p = MainCanvasPosition();
  const engine::Vector3 right{kSenderOffset, 0, 0};
  // With the canvas at x 540, Money starts at 640 and Gold at 440.
  AddMoneyTimeWrap(timeSpan, p + right);
  AddGoldTimeWrap(timeSpan, p - right);
  TimeWrapUsedEvent::Create(timeSpan).Send();
  return p;
}

}  // namespace presswork
