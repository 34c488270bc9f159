#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/common/WindowLifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace presswork::apps {
namespace {

// What a game component hears of the application's life.
class Journal final : public engine::Component {
 public:
  explicit Journal(std::vector<std::string>* lines) : lines_(lines) {}
  void OnApplicationPause(bool paused) override { lines_->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { lines_->push_back(focused ? "focus" : "blur"); }

 private:
  std::vector<std::string>* lines_;
};

TEST(WindowLifecycleTest, HiddenIsOnePauseWithoutFramesAndShownAgainIsOneResume) {
  // The window's reports, one letter each: h hidden, s shown, f focused, b focus lost.
  struct Case {
    const char* name;
    const char* reports;
    std::vector<std::string> heard;
    bool runsFrames;  // after the reports
  };
  const Case cases[] = {
      // A window manager takes focus away first, then iconifies; it gives both back.
      {"iconify and restore", "bhsf", {"blur", "pause", "resume", "focus"}, true},
      // Unmapped without a word about focus: the game still hears the loss before the pause.
      {"hidden with focus", "hs", {"blur", "pause", "resume", "focus"}, true},
      {"still hidden", "bh", {"blur", "pause"}, false},
      // Iconified and then unmapped, or the automation's pause on an iconified window.
      {"hidden twice", "hhs", {"blur", "pause", "resume", "focus"}, true},
      // Focus changes while hidden wait for the window to come back; only the last one counts.
      {"focus while hidden", "hfbs", {"blur", "pause", "resume"}, true},
      // A window under another keeps playing: focus alone is no pause.
      {"focus only", "bff", {"blur", "focus"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    std::vector<std::string> heard;
    engine::SceneObject::Create("Game").AddComponent<Journal>(&heard);
    engine.Frame(0);
    heard.clear();
    WindowLifecycle lifecycle(engine);
    for (const char* r = c.reports; *r; ++r) {
      if (*r == 'h' || *r == 's') lifecycle.SetHidden(*r == 'h');
      if (*r == 'f' || *r == 'b') lifecycle.SetFocused(*r == 'f');
      if (*r == 'h') {
        EXPECT_FALSE(lifecycle.RunsFrames());
      }
    }
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(lifecycle.RunsFrames(), c.runsFrames);
    EXPECT_EQ(lifecycle.Paused(), !c.runsFrames);
  }
}

TEST(WindowLifecycleTest, TheFirstFrameAfterAResumeIsMarkedOnce) {
  engine::Engine engine;
  WindowLifecycle lifecycle(engine);
  EXPECT_FALSE(lifecycle.TakeResumed()) << "a window that never hid";
  lifecycle.SetHidden(true);
  EXPECT_FALSE(lifecycle.TakeResumed());
  lifecycle.SetHidden(false);
  EXPECT_TRUE(lifecycle.TakeResumed());
  EXPECT_FALSE(lifecycle.TakeResumed());
}

}  // namespace
}  // namespace presswork::apps
