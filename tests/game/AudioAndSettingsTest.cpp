// Sound, music and haptics as the player meets them: a tap on a button clicks unless sound is
// off, the settings' switches are flipped by touch and survive a restart, haptic pulses are
// rate-limited, and the rating window is asked for once per trigger.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayingFixture.h"
#include "engine/core/Application.h"
#include "src/app/settings/BatterySaver.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/framework/BuildVersion.h"
#include "src/app/settings/SettingsLinks.h"
#include "src/app/audio/AudioEvents.h"
#include "src/app/audio/MusicSystem.h"
#include "src/app/audio/SoundSystem.h"
#include "src/app/haptics/VibrationSystem.h"
#include "src/app/settings/SettingsPopUp.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/automation/Finger.h"
#include "src/display/RateUsHandler.h"
#include "src/display/RateUsPopUp.h"
#include "src/economy/TimeEvents.h"
#include "src/production/MachineEvents.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"

namespace presswork::test {
namespace {

// Adds access to the recording audio device and the settings pop-up. Tests that start with Play
// count from empty records; those that start with Launch also see what was played while the game
// started.
class AudioAndSettingsTest : public PlayingTest {
 protected:
  // Clearing after the base's Play drops the sounds of starting up, so a later count of 1 belongs
  // to the test's own action.
  void Play() {
    PlayingTest::Play();
    Device().ClearRecords();
  }
  // The cast is unchecked: it holds only while the fixture's engine is built with a
  // NullAudioDevice.
  engine::NullAudioDevice& Device() { return static_cast<engine::NullAudioDevice&>(engine_->Audio()); }
  // Counts exact clip names since the last ClearRecords, so a clip started twice counts twice.
  int PlayedCount(const std::string& clip) {
    const auto& played = Device().Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip == clip; }));
  }
  PopUpSystem& PopUps() { return *Vantor::GetSystem<PopUpSystem>(); }
  // Null while the pop-up is not open; the tests use that to tell open from closed.
  SettingsPopUp* Settings() { return PopUps().Get<SettingsPopUp>(); }
  // Looked up by path on each call, so no test keeps a reference to a switch across closing and
  // reopening the pop-up.
  engine::Toggle& SettingsToggle(const std::string& name) {
    return Part<engine::Toggle>("SettingsPopUp/Contents/" + name);
  }
};

TEST_F(AudioAndSettingsTest, ATapOnAButtonClicksOnlyWhileSoundIsOn) {
  Play();
  Touch("SettingsButton");
  ASSERT_NE(Settings(), nullptr) << "the HUD's button opens the settings";
  EXPECT_EQ(PlayedCount("Click"), 1) << "the tap on the settings button clicks";

  Touch("SettingsPopUp/Contents/SoundToggle");
  EXPECT_FALSE(Vantor::GetSystem<SoundSystem>()->IsSoundEnabled());
  EXPECT_FALSE(SettingsToggle("SoundToggle").IsOn()) << "the switch shows the flag";
  // Drops the click that opened the settings, so the empty check below covers just the taps on the
  // close button and on the settings button.
  Device().ClearRecords();
  Touch("SettingsPopUp/Contents/CloseButton");
  Touch("SettingsButton");
  EXPECT_NE(Settings(), nullptr);
  EXPECT_TRUE(Device().Played().empty()) << "with sound off a tap plays nothing";
}

TEST_F(AudioAndSettingsTest, ATapOnAWorldButtonClicksToo) {
  Play();
  Touch("Press0Unlock/UpgradeWorldUIButton");
  EXPECT_TRUE(Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").IsUnlocked());
  EXPECT_EQ(PlayedCount("Click"), 1);
}

TEST_F(AudioAndSettingsTest, SoundSwitchedOffInTheSettingsStaysOffAfterARestart) {
  Play();
  Touch("SettingsButton");
  Touch("SettingsPopUp/Contents/SoundToggle");
  Touch("SettingsPopUp/Contents/CloseButton");
  EXPECT_EQ(Settings(), nullptr) << "closed";
  // The game has to be closed before the relaunch, so the flags checked next come from what was
  // saved and not from the running systems.
  Close();

  Launch();
  EXPECT_FALSE(Vantor::GetSystem<SoundSystem>()->IsSoundEnabled());
  EXPECT_TRUE(Vantor::GetSystem<MusicSystem>()->IsMusicEnabled()) << "the other switches keep their defaults";
  EXPECT_FALSE(Vantor::GetSystem<VibrationSystem>()->IsVibrationEnabled());
  // Opened by a direct call because this start does not go through Play, and a touch could still
  // land on the loading screen.
  PopUps().Show<SettingsPopUp>();
  Run(0.6);
  EXPECT_FALSE(SettingsToggle("SoundToggle").IsOn());
  EXPECT_TRUE(SettingsToggle("MusicToggle").IsOn());
  EXPECT_FALSE(SettingsToggle("VibrationToggle").IsOn());
}

// (That the saved choice applies at the next start is AppSystemTest's.)
TEST_F(AudioAndSettingsTest, TheBatterySaverSwitchCapsTheFrameRateAtOnceAndShowsItsState) {
  Play();
  const int uncapped = engine::Application::TargetFrameRate();
  // If the device's own rate were already the capped one, the checks below would pass without the
  // switch doing anything.
  ASSERT_NE(uncapped, kBatterySaverFrameRate);
  Touch("SettingsButton");
  Touch("SettingsPopUp/Contents/BatterySaverToggle");
  EXPECT_TRUE(SettingsToggle("BatterySaverToggle").IsOn());
  EXPECT_TRUE(BatterySaverOn());
  EXPECT_EQ(engine::Application::TargetFrameRate(), kBatterySaverFrameRate) << "capped at once";
  Touch("SettingsPopUp/Contents/CloseButton");
  Touch("SettingsButton");
  EXPECT_TRUE(SettingsToggle("BatterySaverToggle").IsOn()) << "the reopened pop-up shows the choice";
  Touch("SettingsPopUp/Contents/BatterySaverToggle");
  EXPECT_FALSE(SettingsToggle("BatterySaverToggle").IsOn());
  EXPECT_EQ(engine::Application::TargetFrameRate(), uncapped) << "off again: the device's rate";
}

TEST_F(AudioAndSettingsTest, EachTapOnASwitchFlipsItsFlagOnceAndAnnouncesIt) {
  Play();
  // Keeps the events in order, so a flag flipped twice by one tap would show up as an extra entry
  // even if it ended at the right value.
  struct Journal {
    std::vector<bool> sound, vibration;
    void OnSound(SoundStatusChangedEvent& e) { sound.push_back(e.SoundStatus); }
    void OnVibration(VibrationChangeEvent& e) { vibration.push_back(e.VibrationStatus); }
  } journal;
  EventManager::RegisterHandler(&journal, &Journal::OnSound);
  EventManager::RegisterHandler(&journal, &Journal::OnVibration);
  Touch("SettingsButton");
  Touch("SettingsPopUp/Contents/SoundToggle");
  Touch("SettingsPopUp/Contents/SoundToggle");
  EXPECT_TRUE(Vantor::GetSystem<SoundSystem>()->IsSoundEnabled()) << "off and on again";
  EXPECT_EQ(journal.sound, (std::vector<bool>{false, true}));
  // Two taps give one sound: the first leaves sound off and is silent, the second turns it on and
  // plays ToggleOn.
  EXPECT_EQ(PlayedCount("ToggleOn"), 1) << "the switch turned on is heard; turned off, sound was off";

  // Vibration is off on a first launch; turning it on is confirmed by one medium pulse.
  Touch("SettingsPopUp/Contents/VibrationToggle");
  EXPECT_EQ(journal.vibration, (std::vector<bool>{true}));
  EXPECT_EQ(Device().Vibrations(), (std::vector<int>{VibrationSystem::PulseMilliseconds(HapticPreset::MediumImpact)}));
  // The handlers point at a local, so they must go before journal leaves scope. The checks above
  // are EXPECTs, which let a failing test still reach these lines.
  EventManager::UnregisterHandler(&journal, &Journal::OnSound);
  EventManager::UnregisterHandler(&journal, &Journal::OnVibration);
}

TEST_F(AudioAndSettingsTest, HapticPulsesCloserThanTheLimitAreDropped) {
  Launch();
  VibrationSystem& vibration = *Vantor::GetSystem<VibrationSystem>();
  vibration.TriggerMedium();
  EXPECT_TRUE(Device().Vibrations().empty()) << "off on a first launch";
  vibration.SetIsVibrationEnabled(true);
  struct Case {
    double after;  // game seconds since the previous call
    size_t pulses;
  };
  // The limit runs from the last pulse that went out, not from the last call. With a pulse at 0,
  // the call at 0.03 s is dropped; the next comes 0.03 s after that call but 0.06 s after the
  // pulse, so it passes as the second. A further 0.06 s gives the third. Measured from calls, the
  // second 0.03 step would have been dropped too.
  for (const Case c : {Case{0, 1}, Case{0.03, 1}, Case{0.03, 2}, Case{0.06, 3}}) {
    engine_->Frame(c.after);
    vibration.TriggerMedium();
    EXPECT_EQ(Device().Vibrations().size(), c.pulses) << "after " << c.after << " s";
  }
}

TEST_F(AudioAndSettingsTest, ABandUnlockGivesAHeavyPulseAndAMachineAMediumOne) {
  Launch();
  Vantor::GetSystem<VibrationSystem>()->SetIsVibrationEnabled(true);
  // Far more money than the purchases need, so no price can stop a button from working and leave a
  // pulse out.
  Wallet().SetBalance(CurrencyType::Money, 1e9);
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  // Half a second of play between purchases is well past the pulse limit, so one purchase's pulse
  // does not swallow the next one's.
  Run(0.5);
  Part<PrintMachineUpgradeButton>("PressMachines/PressMachine0/Press0Print0Upgrade").OnClick();
  Run(0.5);
  Part<BandUnlockButton>("Bands/Band0/Band0").Onclick();
  Run(0.5);
  const int medium = VibrationSystem::PulseMilliseconds(HapticPreset::MediumImpact);
  EXPECT_EQ(Device().Vibrations(),
            (std::vector<int>{medium, medium, VibrationSystem::PulseMilliseconds(HapticPreset::HeavyImpact)}));
}

TEST_F(AudioAndSettingsTest, TheGamesTrackLoopsAndTheMusicSwitchPausesAndResumesIt) {
  Launch();
  MusicSystem& music = *Vantor::GetSystem<MusicSystem>();
  // Launch is used instead of Play because Play would clear the record of the track starting. The
  // ASSERT also guards the lookup below, which dereferences its result without comparing it to
  // end().
  ASSERT_EQ(PlayedCount("Music1"), 1) << "the level's track starts";
  const auto& played = Device().Played();
  EXPECT_TRUE(std::find_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "Music1"; })->loop);
  EXPECT_TRUE(music.AudioSource()->IsPlaying());
  Run(30);
  EXPECT_TRUE(music.AudioSource()->IsPlaying()) << "a loop outlasts its length";
  music.ChangeMusicStatus();
  EXPECT_FALSE(music.AudioSource()->IsPlaying());
  music.ChangeMusicStatus();
  EXPECT_TRUE(music.AudioSource()->IsPlaying());
  // The count is still 1 after pausing and resuming, so the switch continues the same playback; a
  // restart would have added a second record.
  EXPECT_EQ(PlayedCount("Music1"), 1) << "resumed, not started again";
}

TEST_F(AudioAndSettingsTest, MusicSwitchedOnAfterALaunchWithoutItStartsTheTrack) {
  Launch();
  // Music is on by default, so one flip turns it off, and closing the game carries that choice
  // into the next launch.
  Vantor::GetSystem<MusicSystem>()->ChangeMusicStatus();
  Close();
  Launch();
  MusicSystem& music = *Vantor::GetSystem<MusicSystem>();
  // The first launch did play the track, so a zero here also relies on the relaunch starting with
  // empty records.
  EXPECT_EQ(PlayedCount("Music1"), 0) << "music off: nothing starts";
  // There is no paused track to resume in this session, so the switch has to start one itself.
  music.ChangeMusicStatus();
  EXPECT_TRUE(music.AudioSource()->IsPlaying());
}

TEST_F(AudioAndSettingsTest, MoneyFlyingToItsPanelChimesWhenItLands) {
  Play();
  CurrencyData& money = *Wallet().GetCurrency(CurrencyType::Money);
  money.AddCurrency(100, CurrencySenderType::None, {0, 0, 0}, nullptr);
  EXPECT_EQ(PlayedCount("CurrencyUpdate"), 0) << "not before the icons land";
  // Long enough for the icons to land. The whole amount gives one chime, however many icons carry
  // it.
  Run(1.5);
  EXPECT_EQ(PlayedCount("CurrencyUpdate"), 1);
}

TEST_F(AudioAndSettingsTest, ABlankSoundNameFallsBackToTheType) {
  Launch();
  const SoundSystem& sounds = *Vantor::GetSystem<SoundSystem>();
  // Two spaces count as no name, so the lookup goes by type. A name that is filled in but unknown
  // does not fall back: it gives null, as the last check shows.
  const Sound* byBlank = sounds.GetSoundData("  ", SoundType::CurrencyUpdate);
  ASSERT_NE(byBlank, nullptr);
  EXPECT_EQ(byBlank->type, SoundType::CurrencyUpdate);
  EXPECT_EQ(sounds.GetSoundData("Click", SoundType::CurrencyUpdate)->type, SoundType::ButtonClick) << "a name wins";
  EXPECT_EQ(sounds.GetSoundData("NoSuchSound", SoundType::ButtonClick), nullptr);
}

// Counts the requests themselves, since a second request could go unnoticed while the rating
// window is already open.
struct RequestCounter {
  int requests = 0;
  void On(RequestRateUsEvent&) { ++requests; }
};

TEST_F(AudioAndSettingsTest, TheThirdPressMachineAsksForARatingOncePerInstall) {
  Launch();
  RequestCounter counter;
  EventManager::RegisterHandler(&counter, &RequestCounter::On);
  // Five events, one request: reaching 3 asks, and neither the 4 nor the repeated 3 asks again.
  for (int opened : {1, 2, 3, 4, 3}) UnlockPressMachineEvent::Create(opened).Send();
  EXPECT_EQ(counter.requests, 1);
  Run(1);
  EXPECT_TRUE(PopUps().IsVisible<RateUsPopUp>()) << "the in-game rating window";
  EventManager::UnregisterHandler(&counter, &RequestCounter::On);
  Close();

  Launch();
  // A new counter starts from zero, so any request seen here was made after the restart.
  RequestCounter again;
  EventManager::RegisterHandler(&again, &RequestCounter::On);
  UnlockPressMachineEvent::Create(3).Send();
  EXPECT_EQ(again.requests, 0) << "a restart does not ask again";
  // The machine trigger is already used up at this point, yet the day trigger still asks: each
  // keeps its own mark. Sending it twice shows that its mark is set by the first.
  RateUsShowDayEvent::Create().Send();
  RateUsShowDayEvent::Create().Send();
  EXPECT_EQ(again.requests, 1) << "the day trigger is its own, and fires once";
  EventManager::UnregisterHandler(&again, &RequestCounter::On);
}

TEST_F(AudioAndSettingsTest, TheDayAfterTheFirstStartTheRatingWindowComesAndLaterClosesIt) {
  Launch();
  EXPECT_EQ(PopUps().Get<RateUsPopUp>(), nullptr) << "not on the first day";
  Close();
  // 26 hours is 93,600 seconds, two hours more than a full day, so the relaunch falls clearly past
  // the one-day mark.
  Launch(26 * 3600);
  Run(1);
  ASSERT_NE(PopUps().Get<RateUsPopUp>(), nullptr);
  // The size changes before the touch, with half a second of frames between them, so the button is
  // touched where it sits on the new screen.
  engine::Screen::SetSize(540, 960);
  Run(0.5);
  Touch("RateUsPopUp/Contents/RateButton");
  const auto& opened = static_cast<engine::HeadlessPlatform&>(engine_->GetPlatform()).OpenedUrls();
  EXPECT_EQ(opened, (std::vector<std::string>{data.links.storeUrl})) << "Rate opens the store page";
  EXPECT_EQ(PopUps().Get<RateUsPopUp>(), nullptr) << "and closes";
}

TEST_F(AudioAndSettingsTest, ThePrivacyPolicyOpensOnlyAWebAddress) {
  // Set before Play, because the game is started from this data.
  data.links.privacyPolicyUrl = "https://example.org/privacy";
  Play();
  Touch("SettingsButton");
  Touch("SettingsPopUp/Contents/PrivacyPolicyButton");
  const auto& opened = static_cast<engine::HeadlessPlatform&>(engine_->GetPlatform()).OpenedUrls();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
  // The refused addresses break different rules: a scheme other than a web one, text before the
  // scheme, a space inside, and nothing after the slashes.
  for (const char* bad : {"file:///etc/passwd", "-x https://a.b", "https://a b", "https://", "javascript:alert(1)"})
    EXPECT_FALSE(IsOpenableUrl(bad)) << bad;
}

TEST_F(AudioAndSettingsTest, TheVersionShowsAndSaveTransferHidesWithoutAClientThatMovesFiles) {
  Play();
  Touch("SettingsButton");
  // Both sides read BuildVersion, so the test keeps passing when the version changes.
  EXPECT_EQ(Part<engine::Text>("SettingsPopUp/Contents/VersionText").GetText(), "Version " + std::string(BuildVersion()));
  // The buttons are hidden, not removed: Object still has to find them, since its result is
  // dereferenced here.
  EXPECT_FALSE(Object("SettingsPopUp/Contents/ExportSaveButton")->ActiveSelf());
  EXPECT_FALSE(Object("SettingsPopUp/Contents/ImportSaveButton")->ActiveSelf());
}

}  // namespace
}  // namespace presswork::test
