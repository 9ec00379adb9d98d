/*
 * Drives the two shared dialogs and the toasts through a window, tapping buttons and reading the
 * texts that then stand. The plain tests cover the answer blocks, the line of waiting showings,
 * the scaling, the backdrop and the lifetime of screens. The parameterised ones run tables of
 * steps against a QuestionStage: each step acts on the stage, and the test body then compares what
 * is shown with what the step expects. Since each dialog is one instance used by all the tests,
 * the fixture dismisses both when a test ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WidgetTest.h"
#include "kit/ui/Button.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Nib.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "ui/DialogView.h"
#include "ui/DialogWithOkView.h"
#include "ui/ZQShowMessage.h"

namespace {

class Dialogs : public WidgetTest {
  protected:
    // A dialog left standing by one test would still be there for the next, as both are shared
    // instances. They are dismissed while the base fixture's own state is still up, hence before
    // its TearDown.
    void TearDown() override {
        DialogView::defaultView()->dismissView();
        DialogWithOkView::defaultView()->dismissView();
        WidgetTest::TearDown();
    }
};

TEST_F(Dialogs, EachIsOneInstanceFromItsNib) {
    auto message = DialogView::defaultView();
    ASSERT_TRUE(message);
    EXPECT_EQ(DialogView::defaultView(), message);
    EXPECT_TRUE(kit::Nib::isRegistered("DialogView"));
    auto confirmation = DialogWithOkView::defaultView();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(DialogWithOkView::defaultView(), confirmation);
    EXPECT_TRUE(kit::Nib::isRegistered("DialogWithOkView"));
}

TEST_F(Dialogs, MessageOkRunsTheBlockClosesAndForgetsIt) {
    auto first = showPlainScreen();
    int runs = 0;
    auto dialog = DialogView::defaultView();
    dialog->tell(first->view(), "提示", "登录成功", [&runs] { ++runs; });
    EXPECT_EQ(driver.text("lbText"), "登录成功");
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog->isShown());

    auto second = showPlainScreen();
    // Told without a block on purpose: if the dialog still held the block of the first showing,
    // this OK would run it and raise runs to 2.
    dialog->tell(second->view(), "错误", "密码错误");
    EXPECT_EQ(driver.text("lbTitle"), "错误");
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(runs, 1) << "a showing without a block has a plain OK";
    EXPECT_FALSE(dialog->isShown());
}

TEST_F(Dialogs, MessageShowsOneOkButton) {
    auto screen = showPlainScreen();
    DialogView::defaultView()->tell(screen->view(), "提示", "登录成功");
    EXPECT_FALSE(driver.tap("btnOK2")) << "the unused second OK is hidden";
    ASSERT_TRUE(driver.tap("btnOK"));
}

TEST_F(Dialogs, MessageSecondOkRunsTheBlockEachTimeAndStays) {
    auto screen = showPlainScreen();
    int runs = 0;
    auto dialog = DialogView::defaultView();
    dialog->tell(screen->view(), "提示", "登录成功", [&runs] { ++runs; });
    // The second OK is hidden in a message, so a tap can't reach it and its handler is called
    // directly. Unlike btnOK it leaves the dialog up, so two calls run the same block twice.
    dialog->doOKBtn2();
    dialog->doOKBtn2();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(dialog->isShown());
    ASSERT_TRUE(driver.tap("cancelBtn"));
    EXPECT_EQ(runs, 2) << "cancel never runs the block";
    EXPECT_FALSE(dialog->isShown());
}

TEST_F(Dialogs, ConfirmationClosesThenRunsTheAnswersOwnBlock) {
    auto screen = showPlainScreen();
    std::vector<std::string> answers;
    auto dialog = DialogWithOkView::defaultView();
    dialog->ask(
        screen->view(), "是否继续上次的跑步？", [&] { answers.push_back("ok"); },
        [&] { answers.push_back("cancel"); });
    EXPECT_EQ(driver.text("lbText"), "是否继续上次的跑步？");
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(dialog->lbText->text(), "") << "closing empties the text";

    // Asked without a cancel block after a question that had one. The list staying at "ok" shows
    // that cancel ran neither this question's OK block nor the cancel block left from the question
    // before.
    dialog->ask(screen->view(), "确定退出", [&] { answers.push_back("second ok"); });
    ASSERT_TRUE(driver.tap("cancelBtn"));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(answers, (std::vector<std::string>{"ok"})) << "a question without a cancel block runs none";
}

// Two messages at once (two payments answered together): the second waits for the first to be
// closed, and then shows in its own view.
TEST_F(Dialogs, AMessageWaitsForTheOneShownAndThenShowsInItsOwnView) {
    auto screen = showPlainScreen();
    auto left = kit::View::make(kit::Rect::make(0, 0, 200, 300));
    auto right = kit::View::make(kit::Rect::make(200, 0, 175, 300));
    screen->view()->addSubview(left);
    screen->view()->addSubview(right);
    std::vector<std::string> closed;
    auto dialog = DialogView::defaultView();
    dialog->tell(left, "恭喜", "报名成功", [&closed] { closed.push_back("first"); });
    dialog->tell(right, "恭喜", "报名成功 2", [&closed] { closed.push_back("second"); });
    EXPECT_EQ(dialog->superview(), left.get());
    EXPECT_EQ(driver.text("lbText"), "报名成功");

    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(dialog->superview(), right.get());
    EXPECT_EQ(driver.text("lbText"), "报名成功 2");
    // The centre is in the coordinates of the right view, which is 175 wide and 300 high: 175 / 2
    // = 87.5 and 300 / 2 = 150. Its own offset of 200 in the screen plays no part.
    EXPECT_EQ(dialog->center(), (kit::Point{87.5, 150})) << "centred in the view it is shown in";
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(dialog->isShown());
}

// Questions wait their turn however each is answered; an answer that asks anew is asked at once.
TEST_F(Dialogs, QuestionsAreAskedOneAfterAnother) {
    auto screen = showPlainScreen();
    auto dialog = DialogWithOkView::defaultView();
    std::vector<std::string> answers;
    // Makes a block that records one answer. The text is captured by value because the parameter
    // is gone once note returns, while the list is captured by reference and must outlive the
    // blocks.
    auto note = [&answers](std::string answer) { return [&answers, answer] { answers.push_back(answer); }; };
    dialog->ask(screen->view(), "first?", note("first"));
    // This block asks a new question while "third?" is already waiting. "again?" must come next
    // all the same, ahead of the question that was in line before it.
    dialog->ask(screen->view(), "second?", [&] {
        answers.push_back("second");
        dialog->ask(screen->view(), "again?", note("again"));
    });
    dialog->ask(screen->view(), "third?", note("third"), note("third cancelled"));
    EXPECT_EQ(driver.text("lbText"), "first?");

    // Each pair is the button to tap and the question that must stand afterwards. Cancelling
    // "first?" records nothing, as it has no cancel block; OK on "second?" records it and brings
    // "again?"; OK on that brings "third?", whose own cancel block is run after the loop.
    const std::pair<const char*, const char*> steps[] = {
        {"cancelBtn", "second?"}, {"btnOK", "again?"}, {"btnOK", "third?"}};
    for (const auto& [button, next] : steps) {
        ASSERT_TRUE(driver.tap(button));
        ASSERT_TRUE(dialog->isShown());
        EXPECT_EQ(driver.text("lbText"), next);
    }
    ASSERT_TRUE(driver.tap("cancelBtn"));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(answers, (std::vector<std::string>{"second", "again", "third cancelled"}));
}

// The window the questions stand in: a tab frame whose first tab is a navigation stack on the
// run screen A (a panel inside it) and whose second is screen B; a run going on A or not.
struct QuestionStage {
    // Members are initialised in the order they are declared, not in the order written here, so a
    // has to stay declared before stack, which is built on it.
    QuestionStage()
        : a(std::make_shared<kit::ViewController>()),
          b(std::make_shared<kit::ViewController>()),
          stack(kit::NavigationController::make(a)),
          frame(std::make_shared<kit::TabBarController>()),
          panel(kit::View::make(kit::Rect::make(0, 100, 375, 300))) {
        frame->setViewControllers({stack, b});
        kit::Application::shared().keyWindow()->setRootViewController(frame);
        a->view()->addSubview(panel);
        // The predicate copies the shared pointer and doesn't capture the stage, so it sees each
        // later change of the flag without depending on the stage's lifetime.
        SharedDialogView::keepClear(a->view(), [running = running] { return *running; });
    }

    // Records the text only on OK, so answered lists the questions in the order they were
    // accepted. The block captures the stage itself and must not run once the stage is gone.
    void ask(const std::string& text, const std::shared_ptr<kit::View>& view) {
        DialogWithOkView::defaultView()->ask(view, text, [this, text] { answered.push_back(text); });
    }
    // A message over whatever screen is in front.
    void tellInFront(const std::string& text) {
        // The window is passed where a question passes a screen's view, so the message belongs to
        // no one screen. Whether it may stand then depends on the screen in front: held over A
        // during a run, shown on the other tab or over a pushed screen.
        DialogView::defaultView()->tell(kit::Application::shared().keyWindow(), "恭喜", text,
                                        [this, text] { answered.push_back(text); });
    }
    // A tap on the screen fails when something covers the button, so a passing answer also shows
    // that the dialog can be reached by a finger.
    void answer() { EXPECT_TRUE(driver.tapOnScreen("btnOK")); }
    void setRunning(bool going) {
        *running = going;
        // The flag is a plain bool that tells nobody of a change, so the lines have to be asked to
        // look again. This comes after the write: the other way round, the predicate would still
        // read the old value.
        SharedDialogView::reconsiderEvery();
    }
    // Only a weak reference is kept, which leaves the navigation stack as the owner of the screen.
    // A strong one here would keep the screen alive after the pop and defeat the check that it is
    // gone.
    void push() {
        auto screen = std::make_shared<kit::ViewController>();
        stack->pushViewController(screen, false);
        pushed = screen;
    }
    void pop() { stack->popViewControllerAnimated(false); }
    // The panel has two owners, its superview and this struct. Both must let go for the view to be
    // destroyed and not merely taken out of the window.
    void destroyPanel() {
        panel->removeFromSuperview();
        panel.reset();
    }
    // The message and the question shown, "" for none.
    static std::string standing() {
        // Both dialogs are read, and their texts are joined with " + " if both are up. No case
        // expects such a joined text, so every step also checks that a message and a question
        // never stand together.
        auto message = DialogView::defaultView();
        auto question = DialogWithOkView::defaultView();
        std::string shown = message->isShown() ? message->lbText->text() : "";
        if (question->isShown()) {
            shown += (shown.empty() ? "" : " + ") + question->lbText->text();
        }
        return shown;
    }

    std::shared_ptr<kit::ViewController> a;
    std::shared_ptr<kit::ViewController> b;
    std::shared_ptr<kit::NavigationController> stack;
    std::shared_ptr<kit::TabBarController> frame;
    std::shared_ptr<kit::View> panel;
    std::weak_ptr<kit::ViewController> pushed;
    // Shared with the hold, which may be asked after the stage went.
    std::shared_ptr<bool> running = std::make_shared<bool>(false);
    std::vector<std::string> answered;
    kit::UiDriver driver;
};
// One move of a case: act changes the stage, and standing is compared with the joined text of both
// dialogs right after it, before the next step.
struct LineStep {
    std::function<void(QuestionStage&)> act;
    // The question standing after it, "" for none.
    std::string standing;
};

// One row of the table. The name becomes part of the test's name, so it has to be unique in its
// suite and made of letters and digits; answered is compared once, after the last step.
struct LineCase {
    const char* name;
    std::vector<LineStep> steps;
    std::vector<std::string> answered;
};

// Adds the parameter through WithParamInterface and not TestWithParam, because Dialogs already
// brings the test base class with it and a second one would clash.
class QuestionLine : public Dialogs, public ::testing::WithParamInterface<LineCase> {};

// One rule for every road a question takes: it stands only in a view in the window and in view,
// never while the run screen it would stand in or over has a run going, and the line goes on
// whenever a view joins or leaves the window, a question is answered or the run stops. No
// question stalls the others.
TEST_P(QuestionLine, AQuestionStandsOnlyWhereItCanBeSeenAndNeverStallsTheOthers) {
    QuestionStage stage;
    int index = 0;
    // A mismatch doesn't stop the loop, so the later steps still run on the same stage. The index
    // in the failure text counts from 0, matching the position in the table.
    for (const LineStep& step : GetParam().steps) {
        step.act(stage);
        EXPECT_EQ(stage.standing(), step.standing) << "after step " << index;
        ++index;
    }
    EXPECT_EQ(stage.answered, GetParam().answered);
}

// The tables are built before any stage exists, so this and the helpers after it return a function
// to be run later. It carries its own copy of the text and looks up the view only when the step is
// run.
const auto askInA = [](std::string text) {
    return [text](QuestionStage& stage) { stage.ask(text, stage.a->view()); };
};
const auto askInB = [](std::string text) {
    return [text](QuestionStage& stage) { stage.ask(text, stage.b->view()); };
};
const auto tellInFront = [](std::string text) {
    return [text](QuestionStage& stage) { stage.tellInFront(text); };
};
const auto showTab = [](int index) {
    return [index](QuestionStage& stage) { stage.frame->setSelectedIndex(index); };
};
void answer(QuestionStage& stage) {
    stage.answer();
}
void startRun(QuestionStage& stage) {
    stage.setRunning(true);
}
void stopRun(QuestionStage& stage) {
    stage.setRunning(false);
}
void push(QuestionStage& stage) {
    stage.push();
}

// Covers the ways a question's view comes into view or goes. A question missing from the answered
// list was dropped, as "sign up?" is with its popped screen and "panel?" with its destroyed panel.
// The line passes over a question that can't be seen: with "one?" and "three?" in A and "two?" in
// B, answering "one?" on the first tab brings "three?", and "two?" stands once its tab is shown,
// so the answers read one, three, two.
INSTANTIATE_TEST_SUITE_P(
    Roads, QuestionLine,
    ::testing::Values(
        LineCase{"ItsViewComesIntoView",
                 {{askInA("logout?"), "logout?"},
                  {askInB("resend?"), "logout?"},
                  {showTab(1), "resend?"},
                  {showTab(0), "logout?"},
                  {answer, ""},
                  {showTab(1), "resend?"},
                  {answer, ""}},
                 {"logout?", "resend?"}},
        LineCase{
            "ItsViewIsPopped",
            {{push, ""},
             {[](QuestionStage& stage) { stage.ask("sign up?", stage.pushed.lock()->view()); }, "sign up?"},
             {askInB("resend?"), "sign up?"},
             {askInA("logout?"), "sign up?"},
             {[](QuestionStage& stage) {
                  // Checked inside the step, straight after the pop. The dialog has just shown a
                  // question in this screen's view, so a strong reference to the screen left in
                  // the dialog or its line would show up here.
                  stage.pop();
                  EXPECT_TRUE(stage.pushed.expired()) << "the line keeps no popped screen";
              },
              "logout?"},
             {answer, ""},
             {showTab(1), "resend?"},
             {answer, ""}},
            {"logout?", "resend?"}},
        LineCase{"ItsViewIsDestroyed",
                 {{[](QuestionStage& stage) { stage.ask("panel?", stage.panel); }, "panel?"},
                  {askInA("logout?"), "panel?"},
                  {[](QuestionStage& stage) { stage.destroyPanel(); }, "logout?"},
                  {answer, ""}},
                 {"logout?"}},
        LineCase{"SeveralWaitInTheirOrder",
                 {{askInA("one?"), "one?"},
                  {askInB("two?"), "one?"},
                  {askInA("three?"), "one?"},
                  {answer, "three?"},
                  {showTab(1), "two?"},
                  {showTab(0), "three?"},
                  {answer, ""},
                  {showTab(1), "two?"},
                  {answer, ""}},
                 {"one?", "three?", "two?"}},
        // Taken back from its view, a question keeps its place first in its line.
        LineCase{"ATabChangeKeepsTheQuestionFirstInLine",
                 {{askInA("one?"), "one?"},
                  {askInA("two?"), "one?"},
                  {showTab(1), ""},
                  {showTab(0), "one?"},
                  {answer, "two?"},
                  {answer, ""}},
                 {"one?", "two?"}},
        LineCase{"UnderAPresentedScreen",
                 {{askInA("logout?"), "logout?"},
                  {[](QuestionStage& stage) {
                       // Presenting from the tab frame covers A without taking it out of its tab.
                       // The question has to give way while it is covered and stand again,
                       // unanswered, after the dismissal.
                       stage.frame->presentViewController(std::make_shared<kit::ViewController>(), false);
                   },
                   ""},
                  {[](QuestionStage& stage) { stage.frame->dismissViewController(false); }, "logout?"},
                  {answer, ""}},
                 {"logout?"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// While a run goes on the run screen A in front, no question or message of any asker stands, in
// A or over it: each waits in its order for the stop, or until another screen is in front.
INSTANTIATE_TEST_SUITE_P(
    RunHold, QuestionLine,
    ::testing::Values(
        LineCase{"TheRunScreensQuestionWaitsForTheStop",
                 {{startRun, ""}, {askInA("resend?"), ""}, {stopRun, "resend?"}, {answer, ""}},
                 {"resend?"}},
        LineCase{"AQuestionStandingGivesWayToTheRun",
                 {{askInA("resend?"), "resend?"}, {startRun, ""}, {stopRun, "resend?"}, {answer, ""}},
                 {"resend?"}},
        LineCase{"ARunStartingKeepsTheQuestionFirstInLine",
                 {{askInA("resend?"), "resend?"},
                  {askInA("resend again?"), "resend?"},
                  {startRun, ""},
                  {stopRun, "resend?"},
                  {answer, "resend again?"},
                  {answer, ""}},
                 {"resend?", "resend again?"}},
        LineCase{"AMessageInFrontWaitsForTheStop",
                 {{startRun, ""}, {tellInFront("报名成功"), ""}, {stopRun, "报名成功"}, {answer, ""}},
                 {"报名成功"}},
        LineCase{"AMessageInFrontIsShownOnAnotherTab",
                 {{startRun, ""},
                  {tellInFront("报名成功"), ""},
                  {showTab(1), "报名成功"},
                  {answer, ""},
                  {showTab(0), ""},
                  {stopRun, ""}},
                 {"报名成功"}},
        LineCase{"AMessageInFrontIsShownOverAScreenPushedOnTheRun",
                 {{startRun, ""}, {tellInFront("恭喜"), ""}, {push, "恭喜"}, {answer, ""}},
                 {"恭喜"}},
        LineCase{"AnotherTabsQuestionStandsOnlyThere",
                 {{startRun, ""},
                  {askInB("logout?"), ""},
                  {showTab(1), "logout?"},
                  {showTab(0), ""},
                  {stopRun, ""},
                  {showTab(1), "logout?"},
                  {answer, ""}},
                 {"logout?"}},
        // The line moves during the run (tabs shown, another question answered): the run screen's
        // questions stay held, and come in their order at the stop.
        LineCase{"RunQuestionsStayHeldWhileTheLineMoves",
                 {{startRun, ""},
                  {askInA("resend?"), ""},
                  {askInB("logout?"), ""},
                  {askInA("resend again?"), ""},
                  {showTab(1), "logout?"},
                  {answer, ""},
                  {showTab(0), ""},
                  {stopRun, "resend?"},
                  {answer, "resend again?"},
                  {answer, ""}},
                 {"logout?", "resend?", "resend again?"}},
        // Messages and questions of both dialogs come one at a time, in the order they came.
        LineCase{"MessagesAndQuestionsAllComeAtTheStop",
                 {{startRun, ""},
                  {tellInFront("报名成功"), ""},
                  {askInA("resend?"), ""},
                  {stopRun, "报名成功"},
                  {answer, "resend?"},
                  {answer, ""}},
                 {"报名成功", "resend?"}},
        LineCase{"AQuestionBeforeAMessageComesFirstAtTheStop",
                 {{startRun, ""},
                  {askInA("resend?"), ""},
                  {tellInFront("报名成功"), ""},
                  {stopRun, "resend?"},
                  {answer, "报名成功"},
                  {answer, ""}},
                 {"resend?", "报名成功"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The expected toasts are a list where LineStep has a single text, because toasts can overlap: the
// run screen's own toast is still up when the stop brings a held one, and the two are then listed
// by age.
struct ToastStep {
    std::function<void(QuestionStage&)> act;
    // The toasts on the window after it, oldest first.
    std::vector<std::string> shown;
};

struct ToastCase {
    const char* name;
    std::vector<ToastStep> steps;
};

class ToastHold : public Dialogs, public ::testing::WithParamInterface<ToastCase> {};

// A toast of another view told while the run screen A in front has a run going waits, as its
// messages do, and comes once the run stops or another screen is in front, each held toast in its
// own turn; the run screen's own toasts are told at once.
TEST_P(ToastHold, AnotherViewsToastWaitsForTheRunAndComesInItsTurn) {
    QuestionStage stage;
    int index = 0;
    for (const ToastStep& step : GetParam().steps) {
        step.act(stage);
        // The whole list is compared, so a held toast that comes too early fails the step just as
        // a missing one does.
        EXPECT_EQ(kit::UiDriver::overlayTexts(), step.shown) << "after step " << index;
        ++index;
    }
}

// Told with no view named, so it counts as a toast of somebody else and is held while the run goes
// on. The stage isn't needed and its parameter stays unnamed.
const auto toast = [](std::string text) {
    return [text](QuestionStage&) { ZQShowMessage::showMessage(text); };
};
// Makes the same showMessage call as toast, but inside tellFrom with A's view named as the teller.
// That alone marks it as the run screen's own and lets it through during a run.
const auto ownToast = [](std::string text) {
    return [text](QuestionStage& stage) {
        ZQShowMessage::tellFrom(*stage.a->view(), [text] { ZQShowMessage::showMessage(text); });
    };
};
// Moves the run loop's clock forward, so the test doesn't wait in real time. The extra 0.1 puts
// the clock past the end of the fade; one call ends the toast shown and lets the next held one
// appear, but not fade as well.
void fade(QuestionStage&) {
    kit::RunLoop::main().advance(ZQShowMessage::toastFadeSeconds + 0.1);
}
// As at a logout: another root, and the run screen goes.
void runScreenGoes(QuestionStage& stage) {
    // The window's root is replaced first, then the stage's own references go. The frame holds the
    // stack and the stack holds A, so a reference kept to any of the three would keep the run
    // screen alive.
    kit::Application::shared().keyWindow()->setRootViewController(std::make_shared<kit::ViewController>());
    stage.frame.reset();
    stage.stack.reset();
    stage.panel.reset();
    stage.a.reset();
}

// With two toasts held, the stop shows only the first and its fade brings the second. If a run
// starts in between, the toast already up stays until it fades, while the second waits for the
// next stop. If the run screen goes instead, the toast up still fades in its time and the second
// is never shown.
INSTANTIATE_TEST_SUITE_P(
    Roads, ToastHold,
    ::testing::Values(
        ToastCase{"WaitsForTheStop",
                  {{startRun, {}}, {toast("上传失败"), {}}, {fade, {}}, {stopRun, {"上传失败"}}, {fade, {}}}},
        ToastCase{"IsShownOnAnotherTab",
                  {{startRun, {}}, {toast("删除失败"), {}}, {showTab(1), {"删除失败"}}}},
        ToastCase{"HeldToastsComeOneAfterAnother",
                  {{startRun, {}},
                   {toast("发送失败，请重试"), {}},
                   {toast("网络不给力"), {}},
                   {stopRun, {"发送失败，请重试"}},
                   {fade, {"网络不给力"}},
                   {fade, {}}}},
        ToastCase{"ARunStartingAgainHoldsTheRest",
                  {{startRun, {}},
                   {toast("发送失败，请重试"), {}},
                   {toast("网络不给力"), {}},
                   {stopRun, {"发送失败，请重试"}},
                   {startRun, {"发送失败，请重试"}},
                   {fade, {}},
                   {stopRun, {"网络不给力"}}}},
        ToastCase{"TheRunScreensOwnToastIsToldAtOnce",
                  {{startRun, {}},
                   {toast("新密码已发送到你的手机"), {}},
                   {ownToast("微信API包版本低"), {"微信API包版本低"}},
                   {stopRun, {"微信API包版本低", "新密码已发送到你的手机"}}}},
        ToastCase{"TheRestGoWithTheRunScreen",
                  {{startRun, {}},
                   {toast("发送失败，请重试"), {}},
                   {toast("网络不给力"), {}},
                   {stopRun, {"发送失败，请重试"}},
                   {runScreenGoes, {"发送失败，请重试"}},
                   {fade, {}}}}),
    [](const ::testing::TestParamInfo<ToastCase>& info) { return std::string(info.param.name); });

// A question whose screen went is dropped with it, in its turn or while it stood in the dialog.
TEST_F(Dialogs, AQuestionOfAGoneScreenIsNeverAsked) {
    auto screen = showPlainScreen();
    auto dialog = DialogWithOkView::defaultView();
    auto gone = kit::View::make(kit::Rect::make(0, 0, 375, 667));
    // Each block adds a different amount, so the sum tells which ones ran: 1 for "kept?" and 100
    // for "last?" make 101, and a 10 in it would mean that the dropped question was answered.
    int runs = 0;
    dialog->ask(screen->view(), "kept?", [&runs] { ++runs; });
    dialog->ask(gone, "gone?", [&runs] { runs += 10; });
    dialog->ask(screen->view(), "last?", [&runs] { runs += 100; });
    // This was the only strong reference to the view. The question waiting for it is passed over
    // when its turn comes, so the first OK leads straight to "last?".
    gone.reset();
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(driver.text("lbText"), "last?");
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(runs, 101);
}

class DialogScale : public Dialogs, public ::testing::WithParamInterface<double> {};

TEST_P(DialogScale, DrawnAtScreenWidthOver375WithoutCompounding) {
    double width = GetParam();
    kit::Settings::shared().set("screen.width", kit::Value(width));
    kit::Application::shared().reset();
    auto screen = showPlainScreen();
    auto dialog = DialogView::defaultView();
    // Read from bounds and not from frame, as frame is the one that takes on the scale, which the
    // width check below relies on.
    double nibWidth = dialog->bounds().size.width;
    // Shown twice because a scale applied on top of the one before would only be seen the second
    // time: at width 320 the scale is about 0.853, and compounded it would be about 0.728.
    dialog->tell(screen->view(), "提示", "第一次");
    dialog->dismissView();
    dialog->tell(screen->view(), "提示", "第二次");
    // Rounded to float before the exact comparisons. 320 / 375 has no exact binary value, so the
    // double quotient would differ from the float one in its last digits.
    double scale = static_cast<float>(width / 375);
    EXPECT_EQ(dialog->transformScaleX(), scale);
    EXPECT_EQ(dialog->transformScaleY(), scale);
    EXPECT_NEAR(dialog->frame().size.width, nibWidth * scale, 1e-9);
    EXPECT_EQ(dialog->center(), (kit::Point{width / 2, 333.5}));
    // The casts give the list a single element type, which the loop needs, since the parts are
    // buttons and plain views.
    for (kit::View* part :
         {static_cast<kit::View*>(dialog->btnOK), static_cast<kit::View*>(dialog->btnOK2),
          static_cast<kit::View*>(dialog->cancelBtn), dialog->dialogView, dialog->dialogView2}) {
        EXPECT_EQ(part->cornerRadius, 5) << part->identifier;
        EXPECT_TRUE(part->clipsToBounds) << part->identifier;
    }
}

// One width under 375, one equal to it and one over it, so the dialog is shrunk, left at scale 1
// and enlarged to 414 / 375 = 1.104.
INSTANTIATE_TEST_SUITE_P(ScreenWidths, DialogScale, ::testing::Values(320.0, 375.0, 414.0));

// As under a phone's alert, a finger reaches nothing under a shown dialog but its own buttons;
// once it is closed, what lay under it answers again.
TEST_F(Dialogs, WhileShownOnlyItsOwnButtonsTakeATouch) {
    auto screen = showPlainScreen();
    int goTaps = 0;
    auto go = kit::View::named("btnGo", kit::View::make<kit::Button>(kit::Rect::make(10, 560, 60, 60)));
    go->addTarget("doBtnGo:", [&goTaps](kit::Control&) { ++goTaps; });
    screen->view()->addSubview(go);
    // Both dialogs go through the same steps as their common base type. The raw pointers stay good
    // because the shared instances outlive the loop.
    for (SharedDialogView* dialog : {static_cast<SharedDialogView*>(DialogView::defaultView().get()),
                                     static_cast<SharedDialogView*>(DialogWithOkView::defaultView().get())}) {
        dialog->showInView(screen->view());
        // Shown a second time: still one backdrop, still under the dialog.
        dialog->showInView(screen->view());
        EXPECT_FALSE(driver.tapOnScreen("btnGo"));
        EXPECT_TRUE(driver.tapOnScreen("cancelBtn"));
        EXPECT_FALSE(dialog->isShown());
        EXPECT_TRUE(driver.tapOnScreen("btnGo"));
    }
    // One tap per dialog got through, the one made after it closed. The taps made while a dialog
    // was up must not have been counted.
    EXPECT_EQ(goTaps, 2);
    EXPECT_EQ(screen->view()->subviews().size(), 1u) << "the backdrop leaves with the dialog";
}

// A backdrop does not outlive its dialog, however the dialog leaves its view.
TEST_F(Dialogs, TheBackdropGoesWithTheDialogWhoeverRemovesIt) {
    auto screen = showPlainScreen();
    auto dialog = DialogWithOkView::defaultView();
    dialog->ask(screen->view(), "确定退出", nullptr);
    // The two subviews are the backdrop and the dialog. The last subview is drawn on top, so the
    // order checked next is what lets the dialog's buttons be seen and touched.
    ASSERT_EQ(screen->view()->subviews().size(), 2u);
    EXPECT_EQ(screen->view()->subviews().back(), dialog) << "the dialog stands over its backdrop";
    EXPECT_EQ(screen->view()->subviews().front()->frame(), kit::Screen::mainScreen().bounds());
    // Takes the dialog out directly, without dismissView or a button. The backdrop must therefore
    // follow the dialog's leaving its view and not one particular way of closing it.
    dialog->removeFromSuperview();
    EXPECT_TRUE(screen->view()->subviews().empty());
}

// The panels are white and a button's title is white: the buttons are filled, so a picture of
// the dialog shows them.
TEST_F(Dialogs, TheirButtonsAreDrawn) {
    const kit::Pixel white = kit::Pixel::of(kit::Color::white());
    auto message = DialogView::defaultView();
    auto confirmation = DialogWithOkView::defaultView();
    const std::pair<kit::View*, std::vector<kit::Button*>> dialogs[] = {
        {message.get(), {message->btnOK, message->cancelBtn}},
        {confirmation.get(), {confirmation->btnOK, confirmation->cancelBtn}}};
    for (const auto& [dialog, buttons] : dialogs) {
        kit::GraphicsContext context(dialog->bounds().size);
        dialog->renderInContext(context);
        auto picture = context.imageFromContext();
        for (kit::Button* button : buttons) {
            kit::Rect frame = button->frame();
            // Turns the button's frame from its parent's coordinates into the dialog's by adding
            // the origin of each view between them. A button at (20, 100) in a panel at (10, 5)
            // ends up at (30, 105). The walk stops only at the dialog, so every listed button has
            // to lie somewhere under it.
            for (const kit::View* parent = button->superview(); parent != dialog;
                 parent = parent->superview()) {
                frame = frame.offsetBy(parent->frame().minX(), parent->frame().minY());
            }
            // Beside the title, inside the rounded corners.
            EXPECT_NE(picture->pixel(static_cast<int>(frame.minX() + 8), static_cast<int>(frame.midY())),
                      white)
                << dialog->identifier << " " << button->identifier;
        }
    }
}

TEST_F(Dialogs, NeverKeepsAGoneScreen) {
    auto screen = showPlainScreen();
    std::weak_ptr<kit::ViewController> gone = screen;
    auto dialog = DialogWithOkView::defaultView();
    int runs = 0;
    dialog->ask(screen->view(), "gone?", [&runs] { runs += 10; });
    // Lets go of the test's own reference; the next plain screen then takes the old one's place.
    // After both, only a reference kept by the dialog could hold the old screen, and the weak
    // pointer would show it.
    screen.reset();
    auto next = showPlainScreen();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(dialog->isShown());

    dialog->ask(next->view(), "next?", [&runs] { ++runs; });
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(runs, 1);
}

TEST_F(Dialogs, AMessageToldByAnOkShowsOnceThatOkClosedTheDialog) {
    auto screen = showPlainScreen();
    auto dialog = DialogView::defaultView();
    int runs = 0;
    // Tells the next message while the OK of the first is still being handled. That same OK must
    // not close or lose it: the first block adds 1, the second adds 10 on its own OK, and 11 means
    // that each ran once.
    dialog->tell(screen->view(), "提示", "first", [&runs, &screen, dialog] {
        ++runs;
        dialog->tell(screen->view(), "提示", "next", [&runs] { runs += 10; });
    });
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(driver.text("lbText"), "next");
    ASSERT_TRUE(driver.tap("btnOK"));
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(dialog->isShown());
}

}  // namespace
