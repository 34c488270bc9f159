#pragma once
// Unlocks the next band. Its price comes from the band manager and shows on every buy button of
// the band (a band may carry several, all with the same price). Unlocking raises the band
// system's number of working bands to this button's count, hides the band's locked look and
// tells the floor. Taps wait until the guided first session has reached the band step.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "src/production/buttons/UnlockButton.h"

namespace presswork {

class BandSystem;
namespace brimlow {
class TutorialSystem;
}

class BandUnlockButton : public UnlockButton {
 public:
  BandUnlockButton() = default;
  // saveCount: the number of working bands once this one works.
  BandUnlockButton(std::vector<UpgradeWorldUIButton*> buyButtons, int32_t saveCount,
                   engine::SceneObject* hideObject = nullptr, engine::SceneObject* objectToUnlock = nullptr);

  // From the band manager.
  void SetUnlockData(float price);

  void Initialize() override;
  // Ignored while unlocked, and before the print machine step of the guided first session
  // (unless that session is complete). Affordable: unlock, spend with Band_Unlock_Spend.
  void Onclick() override;
  void Unlock() override;
  void SetPriceText() override;
  // Locked again with its look and price back.
  void ClearUnlockState() override;

  int32_t SaveCount() const { return saveCount; }
  const std::vector<UpgradeWorldUIButton*>& BuyButtons() const { return upgradeWorldUIButtons; }

 private:
  BandSystem* Bands();
  brimlow::TutorialSystem* Tutorial();

  engine::Ref<engine::SceneObject> hideObject;  // authored
  int32_t saveCount = 1;                        // authored
  std::vector<UpgradeWorldUIButton*> upgradeWorldUIButtons;  // authored
  engine::Ref<BandSystem> _bandSystem;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
};

}  // namespace presswork
