/*
 * Checks a queue that asks its questions one at a time through a single shared dialog. A question
 * is shown at once when none is pending and waits otherwise; OK runs its action, and either answer
 * brings up the next one. If another screen takes the dialog over, the sequence stays silent until
 * askAgain is called.
 */
#include "runs/QuestionSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Device.h"
#include "ui/DialogWithOkView.h"

namespace {

class QuestionSequenceTest : public ::testing::Test {
  protected:
    std::string shown() const {
        auto dialog = DialogWithOkView::defaultView();
        // The label is read only while the dialog is up, so text left in it cannot pass for a
        // question.
        return dialog->isShown() ? dialog->lbText->text() : "";
    }
    QuestionSequence::Action note(const std::string& answer) {
        return [this, answer] { answers.push_back(answer); };
    }

    Device device;
    std::shared_ptr<kit::View> host = kit::View::make(kit::Rect::make(0, 0, 375, 667));
    std::shared_ptr<QuestionSequence> questions = QuestionSequence::make(host);
    std::vector<std::string> answers;
};

TEST_F(QuestionSequenceTest, AsksOneAfterAnotherWhicheverWayEachIsAnswered) {
    questions->ask("first?", note("first"));
    questions->ask("second?", note("second"));
    questions->ask("third?", note("third"));
    EXPECT_EQ(shown(), "first?");
    // The question on show is not counted: of the three asked, two wait.
    EXPECT_EQ(questions->waiting(), 2u);

    // Cancel moves on as OK does but runs no action, which is why "first" is missing from the
    // answers below.
    DialogWithOkView::defaultView()->doCancelBtn();
    EXPECT_EQ(shown(), "second?");
    DialogWithOkView::defaultView()->doOKBtn2();
    EXPECT_EQ(shown(), "third?");
    DialogWithOkView::defaultView()->doOKBtn2();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(answers, (std::vector<std::string>{"second", "third"}));
}

// Another screen may take the shared dialog: its answer, OK or cancel, answers none of ours, and
// the question pushed aside is asked again before the next.
TEST_F(QuestionSequenceTest, AQuestionPushedAsideByAnotherScreenIsAskedAgainAndNeverAnsweredByIt) {
    questions->ask("first?", note("first"));
    auto dialog = DialogWithOkView::defaultView();
    for (const bool ok : {true, false}) {
        dialog->lbText->setText("another screen's question");
        dialog->showInView(host);
        dialog->didPressOKBtn([] {});
        ok ? dialog->doOKBtn2() : dialog->doCancelBtn();
        EXPECT_EQ(shown(), "");
    }

    questions->askAgain();
    EXPECT_EQ(shown(), "first?");
    // "first?" is open again and unanswered, so the new question has to queue behind it.
    questions->ask("second?", note("second"));
    EXPECT_EQ(shown(), "first?");
    dialog->doOKBtn2();
    EXPECT_EQ(shown(), "second?");
    dialog->doOKBtn2();
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));

    questions->askAgain();
    EXPECT_EQ(shown(), "") << "nothing is left to ask";
}

}  // namespace
