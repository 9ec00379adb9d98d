/*
 * Checks how the text of a compose box is held to a maximum length while it is pasted, typed,
 * composed, deleted or ended with return. ComposeScreen builds the text view, placeholder and
 * optional counter and hands them to ZQIssueContent; the Compose fixture puts that screen in the
 * window and then sets the limit, before any input arrives. The tests drive the text view by its
 * name and read the outcome from its text, canedit, the counter and the recorded edit states.
 * Lengths are in UTF-16 units, so an emoji such as 😀 takes two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Utf16.h"
#include "ui/ZQIssueContent.h"

namespace {

// A compose screen: the text view, its placeholder and, when asked, a counter.
class ComposeScreen : public kit::ViewController {
  public:
    explicit ComposeScreen(bool withCounter) : withCounter_(withCounter) {}

    void viewDidLoad() override {
        inputView =
            kit::View::named("inputView", kit::View::make<kit::TextView>(kit::Rect::make(10, 80, 355, 200)));
        placeholderLab =
            kit::View::named("placeholderLab", kit::View::make<kit::Label>(kit::Rect::make(15, 88, 300, 20)));
        placeholderLab->setText("说点什么吧");
        view()->addSubview(inputView);
        view()->addSubview(placeholderLab);
        if (withCounter_) {
            countLab =
                kit::View::named("countLab", kit::View::make<kit::Label>(kit::Rect::make(300, 290, 60, 20)));
            view()->addSubview(countLab);
        }
        // countLab is still null here unless a counter was asked for, so the content object has to
        // work without one.
        issueContent = ZQIssueContent::initWithTextView(inputView, placeholderLab, countLab);
        issueContent->issueContentEditSate([this](int state) { editStates.push_back(state); });
    }

    std::shared_ptr<kit::TextView> inputView;
    std::shared_ptr<kit::Label> placeholderLab;
    std::shared_ptr<kit::Label> countLab;
    std::shared_ptr<ZQIssueContent> issueContent;
    // The states reported by the content object, in order: 0 arrives when typing begins and 1 when
    // return closes the keyboard.
    std::vector<int> editStates;

  private:
    bool withCounter_;
};

class Compose : public WidgetTest {
  protected:
    // Showing the screen loads its view, and viewDidLoad is what creates issueContent, so the
    // limit can be set only after show().
    std::shared_ptr<ComposeScreen> openCompose(std::int64_t limit, bool withCounter = false) {
        auto screen = show(std::make_shared<ComposeScreen>(withCounter));
        screen->issueContent->setMaxCount(limit);
        return screen;
    }
};

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// One paste and what follows from it: the text kept, whether typing stays open, and the text after
// one more x.
struct LimitCase {
    const char* name;
    std::int64_t limit;
    std::string pasted;
    std::string kept;
    // False can come with room left: "ab😀" under a limit of 3 is cut to "ab", since the third unit
    // would be half of the emoji, and typing is closed at two units.
    bool canTypeMore;
    std::string afterTypingX;
};

class ComposeLimits : public Compose, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ComposeLimits, PasteIsHeldToTheLimit) {
    const LimitCase& sample = GetParam();
    auto screen = openCompose(sample.limit);
    ASSERT_TRUE(driver.paste("inputView", sample.pasted));
    EXPECT_EQ(screen->inputView->text(), sample.kept);
    EXPECT_EQ(screen->issueContent->canedit, sample.canTypeMore);
    driver.type("inputView", "x");
    EXPECT_EQ(screen->inputView->text(), sample.afterTypingX);
}

// In the blanks case eight units are cut to five, three spaces and two tabs. They count as 0, so
// typing stays open, but the x would be a sixth unit and is cut off again.
INSTANTIATE_TEST_SUITE_P(
    Texts, ComposeLimits,
    ::testing::Values(LimitCase{"Below", 100, "跑步", "跑步", true, "跑步x"},
                      LimitCase{"LongPasteIsCut", 100, repeated("a", 150), repeated("a", 100), false,
                                repeated("a", 100)},
                      LimitCase{"ExactlyAtLimit", 4, "abcd", "abcd", false, "abcd"},
                      LimitCase{"EmojiCountsTwo", 4, "ab😀", "ab😀", false, "ab😀"},
                      LimitCase{"CutBeforeASurrogatePair", 3, "ab😀", "ab", false, "ab"},
                      // blanks never close typing, but what is typed after them is cut again
                      LimitCase{"BlanksCountNothingButAreCut", 5, "   \t\t\t  ", "   \t\t", true, "   \t\t"},
                      LimitCase{"LineBreaksCount", 3, "a\nb\n", "a\nb", false, "a\nb"},
                      LimitCase{"NoLimitSetTakesNothing", 0, "a", "", false, ""}),
    [](const auto& info) { return info.param.name; });

// The paste of 150 is cut to 100. Deleting twice leaves 98, so of "bcd" the b and c fill the limit
// and the d is dropped.
TEST_F(Compose, AtTheLimitOnlySingleUnitDeletionsPass) {
    auto screen = openCompose(100);
    driver.paste("inputView", repeated("a", 150));
    screen->inputView->setSelectedRange({0, 3});
    driver.deleteBackward("inputView");
    EXPECT_EQ(kit::Utf16::length(screen->inputView->text()), 100u)
        << "a selection is not deleted at the limit";

    // An empty selection at the end puts the caret there; with the three units still selected, the
    // next deletions would be held back like the one above.
    screen->inputView->setSelectedRange({100, 0});
    driver.deleteBackward("inputView", 2);
    EXPECT_EQ(kit::Utf16::length(screen->inputView->text()), 98u);
    EXPECT_TRUE(screen->issueContent->canedit);
    driver.type("inputView", "bcd");
    EXPECT_EQ(screen->inputView->text(), repeated("a", 98) + "bc");
}

// "abc😀" is 3 + 2 = 5 units, exactly the limit. One press takes both units of the emoji, so no
// half of a surrogate pair stays behind.
TEST_F(Compose, AtTheLimitTheDeleteKeyRemovesATrailingEmojiWhole) {
    auto screen = openCompose(5);
    driver.paste("inputView", "abc😀");
    EXPECT_FALSE(screen->issueContent->canedit);
    driver.deleteBackward("inputView");
    EXPECT_EQ(screen->inputView->text(), "abc");
    EXPECT_TRUE(screen->issueContent->canedit);
}

// While composing, the text may pass the limit: "abnihao" is 7 units against 4. The commit is the
// moment of the cut, which leaves "abni".
TEST_F(Compose, CompositionIsCountedOnlyWhenCommitted) {
    auto screen = openCompose(4);
    driver.type("inputView", "ab");
    driver.compose("inputView", "nihao");
    EXPECT_EQ(screen->inputView->text(), "abnihao") << "nothing is cut while composing";
    EXPECT_TRUE(screen->issueContent->canedit);
    driver.commitComposition("inputView");
    EXPECT_EQ(screen->inputView->text(), "abni");
    EXPECT_FALSE(screen->issueContent->canedit);
}

TEST_F(Compose, PlaceholderFollowsTheText) {
    auto screen = openCompose(100);
    driver.type("inputView", "好");
    EXPECT_FALSE(driver.isShown("placeholderLab"));
    driver.deleteBackward("inputView");
    EXPECT_TRUE(driver.isShown("placeholderLab"));
}

TEST_F(Compose, ReturnClosesTheKeyboardAndBelowTheLimitEntersALineBreak) {
    auto screen = openCompose(100);
    driver.type("inputView", "ab");
    EXPECT_EQ(screen->editStates, std::vector<int>{0});
    driver.pressReturn("inputView");
    EXPECT_FALSE(screen->inputView->isFirstResponder());
    EXPECT_EQ(screen->inputView->text(), "ab\n");
    EXPECT_EQ(screen->editStates, (std::vector<int>{0, 1}));
}

// The line break would be a third unit against a limit of 2, so it is dropped while the keyboard
// still closes.
TEST_F(Compose, ReturnAtTheLimitOnlyClosesTheKeyboard) {
    auto screen = openCompose(2);
    driver.type("inputView", "ab");
    driver.pressReturn("inputView");
    EXPECT_FALSE(screen->inputView->isFirstResponder());
    EXPECT_EQ(screen->inputView->text(), "ab");
}

// "跑步😀" counts 1 + 1 + 2 = 4. After the long paste the counter shows the length that was kept, not
// the length pasted.
TEST_F(Compose, CounterShowsTheCountedLength) {
    auto screen = openCompose(500, true);
    driver.type("inputView", "跑步😀");
    EXPECT_EQ(driver.text("countLab"), "4/500");
    driver.paste("inputView", repeated("a", 600));
    EXPECT_EQ(driver.text("countLab"), "500/500");
    EXPECT_EQ(kit::Utf16::length(screen->inputView->text()), 500u);
}

// Blanks count as 0 only when nothing else is there: " a " is 3 with its spaces. A line break is
// not a blank here and counts 1. Both labels are null, as counting needs no screen.
TEST(QuanquanCountWord, CountsEveryUnitUnlessAllAreBlank) {
    auto content = ZQIssueContent::initWithTextView(kit::View::make<kit::TextView>(), nullptr, nullptr);
    content->setMaxCount(100);
    struct Case {
        std::string text;
        std::int32_t counted;
    };
    for (const Case& sample :
         {Case{"", 0}, Case{"  \t ", 0}, Case{"\u3000 ", 0}, Case{" a ", 3}, Case{"\n", 1}, Case{"跑😀", 3}}) {
        EXPECT_EQ(content->quanquanCountWord(sample.text), sample.counted) << "\"" << sample.text << "\"";
    }
}

}  // namespace
