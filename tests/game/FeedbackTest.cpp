// Feedback items and slow motion: an item pops up where it is told, drifts and fades, and goes
// back to its pool to be used again as new; a slow-down lasts its real-time delay.

#include <gtest/gtest.h>

#include "FactoryFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "src/app/feedback/FeedbackExtentions.h"
#include "src/app/feedback/FeedbackSystem.h"
#include "src/app/feedback/TextAndEmojiFeedback.h"
#include "src/app/feedback/TimeScaleSystem.h"
#include "src/display/SkipTicketConsumedFeedback.h"

namespace presswork::test {
namespace {

class FeedbackTest : public FactoryTest {
 protected:
  // Looks the system up on each call and keeps no pointer, but a test has to call Launch first, as
  // the wallet and the other systems belong to the running game.
  FeedbackSystem& Feedbacks() { return *Vantor::GetSystem<FeedbackSystem>(); }
};

TEST_F(FeedbackTest, ATextPopsUpDriftsAndFadesThenComesBackFromThePoolAsNew) {
  Launch();
  TextFeedback* text = SetDisappearAncOffset(SetDuration(Feedbacks().Create<TextFeedback>(), 0.5f), engine::Vector2{0, 80});
  ASSERT_NE(text, nullptr);
  text->SetText("+1 press");
  text->SetAppearPosition({300, 400, 0});
  text->Appear();
  Run(0.2);
  EXPECT_GT(text->Content()->GetTransform().LocalScale().x, 0.5f) << "grown";
  // The start is read 0.2 s in, so the drift is measured from there and not from the appear point;
  // a tolerance of 20 accepts a climb of 60 to 100.
  const engine::Vector2 start = text->RectTransform()->AnchoredPosition();
  Run(0.9);
  EXPECT_NEAR(text->RectTransform()->AnchoredPosition().y - start.y, 80, 20) << "drifted by the offset";
  EXPECT_LT(text->CanvasGroup()->Alpha(), 0.3f) << "fading";
  EXPECT_EQ(text->GetSceneObject().GetComponentInChildren<engine::Text>()->GetText(), "+1 press");
  Run(2);
  EXPECT_FALSE(text->GetSceneObject().ActiveSelf()) << "back in its pool";

  // The first use left this item faded and moved, so the same pointer coming back means Create has
  // to reset what the checks below read.
  TextFeedback* again = Feedbacks().Create<TextFeedback>();
  EXPECT_EQ(again, text) << "the pooled item is used again";
  EXPECT_FLOAT_EQ(again->CanvasGroup()->Alpha(), 1) << "seen again";
  EXPECT_FLOAT_EQ(again->Content()->GetTransform().LocalScale().x, 0) << "and grows again from nothing";
}

TEST_F(FeedbackTest, ASecondSpentTicketNoteShowsItsIconAgain) {
  Launch();
  auto* first = SkipTicketConsumedFeedback::ShowAtScreenPoint({200, 300});
  ASSERT_NE(first, nullptr);
  // The first note needs this time to finish and go back; while it is still in use the next call
  // could not hand out the same object.
  Run(2);
  auto* second = SkipTicketConsumedFeedback::ShowAtScreenPoint({200, 300});
  ASSERT_EQ(second, first) << "from the pool";
  auto* icon = second->Content()->GetSceneObject().GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(icon->Alpha(), 1) << "the last use faded it out";
}

TEST_F(FeedbackTest, NoTemplateOfTheClassAnswersNone) {
  Launch();
  // A class local to the test cannot have a template in the game's data, so the lookup has to fail
  // with null and not with another kind of item.
  struct OtherFeedback : BaseFeedback {
    OtherFeedback() : BaseFeedback(nullptr) {}
  };
  EXPECT_EQ(Feedbacks().Create<OtherFeedback>(), nullptr);
}

TEST_F(FeedbackTest, ASlowDownLastsItsRealTimeAndANewOneReplacesIt) {
  Launch();
  TimeScaleSystem& time = *Vantor::GetSystem<TimeScaleSystem>();
  time.SetSlower(0.25f, 1);
  Run(0.6);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  time.SetSlower(0.5f, 1);
  // The first slow-down would end at 1.0 s. The second starts at 0.6 s and ends at 1.6 s, so at
  // 1.2 s the scale is still 0.5, and at 1.8 s, after the next run, it is 1 again.
  Run(0.6);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "the first one's end was called off";
  Run(0.6);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace presswork::test
