#pragma once
// Presents the offline-earning offer: on each ShowOfflineEarningPopUpEvent it waits until the
// game plays, no other pop-up is open and the frame has ended, then, if the money line's three
// tutorial steps are done, shows the pop-up after a random whole delay of 1 to 5 seconds. Before
// those steps the offer is dropped. It does not wait for a rewarded advert: the plain claim
// needs none, and the pop-up offers the rewarded one only while an advert can be served.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace presswork {

class GameStateSystem;
class PopUpSystem;
struct ShowOfflineEarningPopUpEvent;
namespace brimlow {
class TutorialSystem;
}

class OfflineEarningPanel : public engine::Component {
 public:
  static constexpr int32_t kMinDelaySeconds = 1;
  static constexpr int32_t kMaxDelaySeconds = 5;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShowOfflineEarningPopUp(ShowOfflineEarningPopUpEvent& e);
  engine::Routine Present();
  bool CanPresent();

  engine::Ref<GameStateSystem> _gameStateSystem;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
  engine::Ref<PopUpSystem> _popUpSystem;
};

}  // namespace presswork
