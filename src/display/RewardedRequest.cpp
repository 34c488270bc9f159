/*
 * Sends a rewarded-video request and, when the wallet holds a skip ticket, first shows the ticket
 * note at the button. Nothing is spent or granted here; the caller's completion callback travels
 * with the event, next to one that shows the toast.
 */
#include "src/display/RewardedRequest.h"

#include <utility>

#include "engine/ui/Text.h"
#include "src/app/windows/ToastMessageWindow.h"
#include "src/app/windows/WindowSystem.h"
#include "src/display/SkipTicketConsumedFeedback.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/FrameworkEvents.h"

namespace presswork {

void ShowNoVideoAvailable() {
  WindowSystem* windows = Vantor::FindSystem<WindowSystem>();
  if (ToastMessageWindow* toast = windows ? windows->Show<ToastMessageWindow>() : nullptr)
    toast->ShowPanel(kNoVideoAvailableText);
}

void SendRewardedRequest(const std::string& senderName, std::function<void()> completed, RewardedRequestPlace place,
                         bool completedAlsoAsEditor) {
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  const CurrencyData* tickets = wallet ? wallet->GetSkipTicketCurrency() : nullptr;
  if (tickets && tickets->Currency() > 0) {
    // The rectangle wins over the world point if both are set; with neither, no note appears.
    if (place.rect) SkipTicketConsumedFeedback::ShowAt(*place.rect);
    else if (place.worldPoint) SkipTicketConsumedFeedback::ShowAtWorldPoint(*place.worldPoint);
  }
  // This copy must be made before the next statement moves completed away, or the editor callback
  // would be empty.
  std::function<void()> editor = completedAlsoAsEditor ? completed : nullptr;
  ShowRewardedVideoEvent::Create(senderName, std::move(completed), [] { ShowNoVideoAvailable(); }, {}, std::move(editor))
      .Send();
}

}  // namespace presswork
