#pragma once
// Buys menu upgrades as a player does, with taps only: the heads-up display's upgrade button
// opens the menu, a tab header shows the tab that lists the upgrade, the entry's buy button buys
// it (the list dragged first when the entry lies past its edge), and a tap beside the menu closes
// it. It reads only what the open menu shows: which tab is selected and where the entries are.

#include <string>

#include "src/progression/MenuUpgradeType.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace presswork {
class MenuUpgradePopUp;
}

namespace presswork::automation {

class MenuShopper {
 public:
  enum class Outcome {
    Done,
    Missed,       // the tap reached its button and had no effect
    Unreachable,  // no finger can reach the button; the reason says why
  };

  MenuShopper(engine::Engine& engine, double frameStep);

  // Opens the menu if it is closed, then buys the upgrade's next level from its entry.
  Outcome Buy(MenuUpgradeType type, std::string* error);
  // Taps beside the menu, if it is open, and waits for it to go.
  Outcome Close(std::string* error);
  bool IsOpen() const;

 private:
  Outcome Open(std::string* error);
  Outcome ShowTabOf(MenuUpgradePopUp& menu, MenuUpgradeType type, std::string* error);
  Outcome TapBuyButton(MenuUpgradePopUp& menu, MenuUpgradeType type, std::string* error);
  // Drags the list so the element comes inside the screen; false when the list does not follow.
  bool DragListToward(const engine::SceneObject& element);
  bool TapReaching(const engine::SceneObject& object, std::string* error);
  void Wait(double seconds);
  template <class Done>
  bool WaitFor(double seconds, Done done);

  engine::Engine& engine_;
  double frameStep_;
};

}  // namespace presswork::automation
