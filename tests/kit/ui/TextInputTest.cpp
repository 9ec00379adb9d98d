/*
 * Checks text input from the UTF-16 helpers up to focus and the keyboard. Typed edits first ask a
 * delegate, and only those it allows reach the text, the caret and the change notices, while
 * setText stands for a change made by code. LimitDelegate is both the rule and the record, so the
 * cases compare what was asked with what was applied. Keyboard, Settings and NotificationCenter
 * are shared by the process, so a case that adds observers or settings takes them back at its end.
 */
#include <gmock/gmock.h>

#include "UiTestFixture.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Utf16.h"

namespace {

TEST(Utf16Test, CountsAndCutsInUtf16Units) {
    const std::string mixed = "a中😀";  // 1 + 1 + 2 units
    EXPECT_EQ(kit::Utf16::length(mixed), 4u);
    EXPECT_EQ(kit::Utf16::length(""), 0u);
    EXPECT_EQ(kit::Utf16::substring(mixed, {1, 3}), "中😀");
    // Unit 3 is the second half of the emoji, and the length 10 runs past the 4 units there are,
    // so the range is cut at the end. The lone half comes out as U+FFFD, whose UTF-8 bytes are
    // these three.
    EXPECT_EQ(kit::Utf16::substring(mixed, {3, 10}), "\xEF\xBF\xBD");  // half a pair is no character
    EXPECT_EQ(kit::Utf16::prefix(mixed, 3), "a中");                    // the pair is not split
    EXPECT_EQ(kit::Utf16::prefix(mixed, 4), mixed);
    EXPECT_EQ(kit::Utf16::replace(mixed, {1, 1}, "bc"), "abc😀");
    // The thumb is followed by a skin tone, a code point of its own, so the split goes by what a
    // reader sees: four code points give three characters.
    EXPECT_THAT(kit::Utf16::characters("a👍🏽中"), ::testing::ElementsAre("a", "👍🏽", "中"));
}

// Refuses any edit that would make the text longer than the limit, as screens with limits do.
class LimitDelegate : public kit::TextFieldDelegate, public kit::TextViewDelegate {
  public:
    explicit LimitDelegate(std::size_t limit) : limit_(limit) {}
    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& text) override {
        // Recorded before the decision, so the refused edits are in the list too.
        questions.push_back(text);
        return fits(field.text(), range, text);
    }
    bool shouldChangeTextInRange(kit::TextView& view, kit::Range range, const std::string& text) override {
        questions.push_back(text);
        return fits(view.text(), range, text);
    }
    void textViewDidChange(kit::TextView& view) override { changes.push_back(view.text()); }
    void textFieldDidBeginEditing(kit::TextField&) override { ++begins; }
    void textFieldDidEndEditing(kit::TextField&) override { ++ends; }

    std::vector<std::string> questions;
    std::vector<std::string> changes;
    int begins = 0;
    int ends = 0;

  private:
    bool fits(const std::string& text, kit::Range range, const std::string& replacement) const {
        // The length the text would have after the edit. With the limit 4, the emoji after "ab"
        // gives 2 - 0 + 2 = 4 and fits, while a "c" after that gives 4 - 0 + 1 = 5 and is refused.
        return kit::Utf16::length(text) - range.length + kit::Utf16::length(replacement) <= limit_;
    }
    std::size_t limit_;
};

class TextInputTest : public UiTest {
  protected:
    std::shared_ptr<LimitDelegate> limit = std::make_shared<LimitDelegate>(4);
};

TEST_F(TextInputTest, ARefusedEditLeavesTheText) {
    auto view = std::make_shared<kit::TextView>();
    view->delegate = limit;
    for (const char* typed : {"a", "b", "😀", "c"}) {
        view->insertText(typed);
    }
    EXPECT_EQ(view->text(), "ab😀");
    EXPECT_THAT(limit->questions, ::testing::ElementsAre("a", "b", "😀", "c"));
    EXPECT_THAT(limit->changes, ::testing::ElementsAre("a", "ab", "ab😀"));
    // The caret counts units, not characters: 1 + 1 + 2 = 4. The refused "c" has not moved it.
    EXPECT_EQ(view->selectedRange(), (kit::Range{4, 0}));
}

TEST_F(TextInputTest, DeleteRemovesTheWholeCharacterBeforeTheCaret) {
    auto view = std::make_shared<kit::TextView>();
    view->setText("x😀");
    // This relies on setText leaving the caret at the end. One delete must take both units of the
    // emoji, or half a pair would stay behind.
    ASSERT_TRUE(view->deleteBackward());
    EXPECT_EQ(view->text(), "x");
    ASSERT_TRUE(view->deleteBackward());
    EXPECT_FALSE(view->deleteBackward());
    EXPECT_EQ(view->text(), "");
}

TEST_F(TextInputTest, CompositionStandsInTheTextUntilCommitted) {
    auto field = std::make_shared<kit::TextField>();
    field->setText("我");
    ASSERT_TRUE(field->setMarkedText("n"));
    // New marked text replaces the old instead of joining it, so "n" and then "ni" leave "ni" and
    // not "nni".
    ASSERT_TRUE(field->setMarkedText("ni"));
    EXPECT_EQ(field->text(), "我ni");
    EXPECT_EQ(field->markedTextRange(), (kit::Range{1, 2}));
    // A plain insert while text is marked takes the place of the marked range and ends the
    // composition.
    ASSERT_TRUE(field->insertText("你"));
    EXPECT_EQ(field->text(), "我你");
    EXPECT_FALSE(field->hasMarkedText());
}

TEST_F(TextInputTest, FocusMovesBetweenInputsAndTheKeyboardAnnouncesIt) {
    kit::Settings::shared().set("keyboard.height", 258);
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> heard;
    std::vector<double> tops;
    for (const char* name : {kit::Keyboard::willShowNotification, kit::Keyboard::willHideNotification}) {
        // The handler refers to locals of this test, so it must be removed before they go. Both
        // names are registered under one owner, which lets a single call remove them.
        kit::NotificationCenter::defaultCenter().addObserver(owner, name, [&](const kit::Notification& note) {
            heard.push_back(note.name);
            tops.push_back(kit::Keyboard::endFrameOf(note.userInfo).origin.y);
        });
    }
    auto first = std::make_shared<kit::TextField>();
    auto second = std::make_shared<kit::TextField>();
    first->delegate = limit;

    ASSERT_TRUE(first->becomeFirstResponder());
    // Nobody resigns the first field: the second one taking the focus ends its editing, which is
    // heard as a hide followed by a new show.
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(kit::Keyboard::shared().firstResponder(), second.get());
    second->resignFirstResponder();

    // The delegate belongs to the first field alone, so the second field's begin and end are not
    // counted.
    EXPECT_EQ(limit->begins, 1);
    EXPECT_EQ(limit->ends, 1);
    EXPECT_THAT(heard, ::testing::ElementsAre(
                           kit::Keyboard::willShowNotification, kit::Keyboard::willHideNotification,
                           kit::Keyboard::willShowNotification, kit::Keyboard::willHideNotification));
    // A shown keyboard has its top at 667 - 258 = 409; a hidden one ends at 667, just below the
    // screen.
    EXPECT_EQ(tops.front(), 667 - 258);
    EXPECT_EQ(tops.back(), 667);
    kit::Settings::shared().set("keyboard.height", kit::Value());
    kit::NotificationCenter::defaultCenter().removeObserver(owner.get());
}

TEST_F(TextInputTest, EachAppliedChangePostsTheTextDidChangeNotificationOfThatInput) {
    auto field = std::make_shared<kit::TextField>();
    auto other = std::make_shared<kit::TextField>();
    field->delegate = limit;
    auto owner = std::make_shared<int>(0);
    int heard = 0;
    // The last argument narrows the observer to one field, so typing into the other is not heard.
    kit::NotificationCenter::defaultCenter().addObserver(
        owner, kit::TextField::textDidChangeNotification, [&](const kit::Notification&) { ++heard; },
        field->notificationObject());

    field->insertText("12345");  // refused: over the limit
    field->insertText("12");
    other->insertText("x");
    // Text set by code neither asks the delegate, which would refuse these 7 units, nor posts the
    // notification.
    field->setText("by code");

    EXPECT_EQ(heard, 1);
    kit::NotificationCenter::defaultCenter().removeObserver(owner.get());
}

TEST_F(TextInputTest, RemovingAFocusedInputFromTheScreenEndsItsEditing) {
    auto container = std::make_shared<kit::View>();
    auto field = std::make_shared<kit::TextField>();
    field->delegate = limit;
    container->addSubview(field);
    field->becomeFirstResponder();

    field->removeFromSuperview();

    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(limit->ends, 1);
    EXPECT_FALSE(kit::Keyboard::shared().isShown());
}

TEST_F(TextInputTest, SecureTextShowsOneDotPerCharacter) {
    kit::TextField field;
    field.secureTextEntry = true;
    field.setText("a😀");
    // The emoji is two units but one character, so it gets one dot.
    EXPECT_EQ(field.displayText(), "\u2022\u2022");
}

}  // namespace
