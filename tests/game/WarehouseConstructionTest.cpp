// A warehouse site's own rules, on the running warehouse: its progress shown, its payout with
// the offers, its advert unlock granted only by the advert's completion, its states only moving
// forward.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WarehouseFixture.h"
#include "engine/core/Find.h"
#include "engine/render/MeshRenderer.h"
#include "src/automation/TestCommands.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/OfferEvents.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionUnlockButton.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/warehouse/WarehouseEvents.h"
#include "engine/ui/Text.h"

namespace presswork {
namespace {

class WarehouseConstructionTest : public test::WarehouseTest {
 protected:
  static Construction& Site(size_t i) { return *engine::FindObjectOfType<ConstructionsManager>()->Constructions()[i]; }
};

// Adverts are requested, not shown here: the request is kept to answer it as the SDK would.
struct AdvertRequests {
  // Held as copies, so a request's completion callback can still be called long after its event
  // was handled.
  std::vector<ShowRewardedVideoEvent> requests;
  // The handler is registered under this object's address, so it must be unregistered before the
  // object dies. Requests sent before it exists are not recorded.
  AdvertRequests() { EventManager::RegisterHandler(this, &AdvertRequests::On); }
  ~AdvertRequests() { EventManager::UnregisterHandler(this, &AdvertRequests::On); }
  void On(ShowRewardedVideoEvent& e) { requests.push_back(e); }
};

TEST_F(WarehouseConstructionTest, EighteenUnitsOfFortyShowFortyFivePerCentAndTheFortiethCompletesIt) {
  LaunchWarehouse("4");
  Run(0.5);
  Construction& site = Site(0);
  // The third number is the units the site needs and the fourth its trophies: with 40 needed, 18
  // delivered is 18 / 40 = 45 %, and the 3 turns up on the claim button.
  site.SetConstructionData({10, 1, 40, 3}, "0");
  site.ChangeState(ConstructionState::UnderConstruction);
  site.IncreaseProgress(18);
  ASSERT_NE(site.ProgressionText(), nullptr);
  EXPECT_EQ(site.ProgressionText()->text, "%45");
  EXPECT_TRUE(site.ProgressionText()->GetSceneObject().ActiveSelf());
  // The plane rises in proportion to the progress over a height of 4, so 45 % puts it at 1.8.
  EXPECT_NEAR(site.Mesh()->PlanePosition().y, 0.45f * 4, 1e-4) << "the cut-off plane 45 % of the way up";
  // 18 + 21 = 39, one short of the 40, so the site must still be building; the single unit after
  // it completes the site within the same call, with no frame in between.
  site.IncreaseProgress(21);
  EXPECT_EQ(site.State(), ConstructionState::UnderConstruction);
  site.IncreaseProgress(1);
  EXPECT_EQ(site.State(), ConstructionState::ConstructionComplete);
  EXPECT_TRUE(site.ClaimButton()->IsActiveAndEnabled());
  EXPECT_NE(site.ClaimButton()->Label()->GetText().find("CLAIM\n3"), std::string::npos);
  EXPECT_FALSE(site.ProgressionText()->GetSceneObject().ActiveSelf());
}

TEST_F(WarehouseConstructionTest, AProducingSitePaysEveryTwoAndAHalfSecondsFasterAndMoreWithTheOffers) {
  LaunchWarehouse("4");
  Run(0.5);
  Construction& site = Site(0);
  // Here the second number matters: it is the income, 3 gold for each payout.
  site.SetConstructionData({10, 3, 10, 1}, "0");
  site.ChangeState(ConstructionState::Production);
  // A payout comes on the first frame past its interval: every 151 frames of 1/60 s for 2.5 s,
  // every 76 for 1.25 s.
  const auto paidOver = [&](int frames) {
    // Measured as a difference, so the gold already in the wallet does not count.
    const double before = Balance(CurrencyType::Gold);
    Frames(frames);
    return Balance(CurrencyType::Gold) - before;
  };
  paidOver(151);  // in step with the payouts
  // The gold lane prints nothing here: no press machine works.
  EXPECT_NEAR(paidOver(4 * 151), 4 * 3, 1e-6);
  RewardedSpeedOfferEnableEvent::Create().Send();
  // Uncounted, like the first run above: the interval under way when the offer starts has passed
  // before the measured window opens.
  paidOver(76);
  // 8 * 76 = 608 frames hold eight payouts of 3, 24 gold in all. At the normal pace the same time
  // would hold about four.
  EXPECT_NEAR(paidOver(8 * 76), 8 * 3, 1e-6) << "every 1.25 s with the speed offer";
  // The multiplier changes the amount and not the interval, so no settling run is needed: each
  // payout becomes 3 * 2 = 6, and eight of them make 48.
  Vantor::GetSystem<MachineSystem>()->SetIncomeOfferMultiplier(2);
  EXPECT_NEAR(paidOver(8 * 76), 8 * 6, 1e-6) << "twice the income with the income offer too";
}

TEST_F(WarehouseConstructionTest, TheAdvertUnlockIsGrantedOnlyByTheAdvertsCompletionAndOnlyOnce) {
  LaunchWarehouse("4");
  Run(0.5);
  Construction& site = Site(0);
  site.ChangeState(ConstructionState::ReadyForConstruction);
  ConstructionUnlockButton& unlock = *site.UnlockButton();
  // A known balance, so that gold taken by the advert unlock would show below.
  Wallet().SetBalance(CurrencyType::Gold, 3);
  // Must exist before the unlock is asked for, or the request would go by unrecorded.
  AdvertRequests adverts;
  unlock.OnRewardedUnlock();
  ASSERT_EQ(adverts.requests.size(), 1u);
  EXPECT_EQ(adverts.requests[0].SenderName, "button_building_unlock");
  EXPECT_EQ(site.State(), ConstructionState::ReadyForConstruction) << "nothing is granted before the advert ends";
  // Stands in for the end of the advert; the state is checked straight after, so the grant has to
  // happen inside the callback.
  adverts.requests[0].OnCompletedCallback();
  EXPECT_EQ(site.State(), ConstructionState::UnderConstruction);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), 3) << "an advert unlock spends no gold";
  // A second completion, or a gold tap after it, changes nothing more.
  Wallet().SetBalance(CurrencyType::Gold, 100);
  adverts.requests[0].OnCompletedCallback();
  // The site is already under construction, so the tap must be ignored; the balance was raised to
  // 100 to make a purchase that still went through visible.
  unlock.OnGoldUnlock();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), 100);
}

TEST_F(WarehouseConstructionTest, AStateNeverMovesBackAndAReloadSendsNothing) {
  LaunchWarehouse("4");
  Run(0.5);
  Construction& site = Site(1);
  // These two calls come before the counter is registered, so the events of the setup are not
  // counted.
  site.ChangeState(ConstructionState::UnderConstruction);
  site.IncreaseProgress(3);
  int changes = 0;
  struct Counter {
    std::function<void()> seen;
    Counter() { EventManager::RegisterHandler(this, &Counter::On); }
    ~Counter() { EventManager::UnregisterHandler(this, &Counter::On); }
    void On(ConstructionStateChangedEvent&) { seen(); }
  } counter;
  // Set right after registration and before the next state change, because calling an empty
  // std::function throws.
  counter.seen = [&] { ++changes; };
  // One step back, then the state the site is already in: neither may change anything or send an
  // event.
  site.ChangeState(ConstructionState::ReadyForConstruction);
  site.ChangeState(ConstructionState::UnderConstruction);
  // Reloading must bring back the same state and the 3 units without announcing a change, or
  // listeners would take a restored site for a newly reached state.
  site.ReloadState();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(site.State(), ConstructionState::UnderConstruction);
  EXPECT_EQ(site.Delivered(), 3);
}

// Each press machine at work reveals one more block of two sites, once a gold print machine is
// open and the warehouse building produces.
TEST_F(WarehouseConstructionTest, PressMachinesRevealBlocksOnlyWithTheGoldLaneOpen) {
  LaunchWarehouse("4");
  Run(0.5);
  // Enough money that no purchase below fails on its price. The buttons' handlers are called
  // directly, so neither touch nor camera plays a part.
  Wallet().SetBalance(CurrencyType::Money, 1e9);
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  Part<PrintMachineUpgradeButton>("PressMachines/PressMachine0/Press0Print0Upgrade").OnClick();
  Run(0.5);
  EXPECT_EQ(Site(0).State(), ConstructionState::Locked) << "no gold print machine yet";
  for (int band = 0; band < 4; ++band) {
    Part<BandUnlockButton>("Bands/Band" + std::to_string(band) + "/Band" + std::to_string(band)).Onclick();
    Run(0.5);
  }
  // Lane 0 came with the press machine and was upgraded above. Lanes 1 to 4 follow in order, and
  // the block opens once they are all bought.
  for (int lane = 1; lane < 5; ++lane) {
    Part<PrintMachineUnlockButton>("PressMachines/PressMachine0/Press0Print" + std::to_string(lane) + "Unlock").Onclick();
    Run(0.5);
  }
  EXPECT_EQ(Site(0).State(), ConstructionState::ReadyForConstruction);
  EXPECT_EQ(Site(1).State(), ConstructionState::ReadyForConstruction);
  EXPECT_EQ(Site(2).State(), ConstructionState::Locked);
  // Two press machines at two sites each reveal sites 0 to 3, so site 4 is the first that must
  // stay locked.
  Part<PressMachineUnlockButton>("PressMachines/Press1Unlock").Onclick();
  Run(0.5);
  EXPECT_EQ(Site(2).State(), ConstructionState::ReadyForConstruction);
  EXPECT_EQ(Site(3).State(), ConstructionState::ReadyForConstruction);
  EXPECT_EQ(Site(4).State(), ConstructionState::Locked) << "a third press machine opens the third block";
}

}  // namespace
}  // namespace presswork
