/*
 * Exercises the reply bar on its own: the length limit and its exceptions, the placeholder, the
 * growing text view, the lift above the keyboard and the button codes. The helper builds a bar in
 * one of its two forms, registers it for notifications and puts it on screen; the tests then type
 * through the simulated device and read the bar's public state. At the limit, canedit turns false
 * and most edits are refused until a delete makes room.
 */
#include <gtest/gtest.h>

#include "kit/foundation/Settings.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Screen.h"
#include "posts/ZQInPutView.h"
#include "tests/src/posts/PostScreenFixture.h"

namespace {

// A bare screen holding the reply bar the way the post screens hold it, at the bottom of a
// 375 × 667 screen.
class ZQInPutViewTest : public PostScreenTest {
  protected:
    static constexpr double screenHeight = 667;

    // Builds the form with or without the add-picture button, with its top 55 above the bottom
    // edge, at 612. The screen's view owns the bar and navigation holds the screen, so the
    // returned reference is good as long as that screen stays.
    ZQInPutView& showBar(bool withAddPicture, std::int64_t limit = 500) {
        auto screen = std::make_shared<kit::ViewController>();
        const kit::Rect frame = kit::Rect::make(0, screenHeight - 55, 375, 200);
        auto made = withAddPicture ? ZQInPutView::initWithFrame(frame)
                                   : ZQInPutView::initWithFrameWithLeftButton(frame);
        made->inputText->setMaxCount(limit);
        made->didPressInputViewBtn([this](int code) { codes.push_back(code); });
        screen->view()->addSubview(made);
        made->inputText->addObserVerNotifiCation();
        navigation->pushViewController(screen, false);
        bar = made.get();
        return *bar;
    }
    double textHeight() const { return bar->inputText->frame().size.height; }

    // Not owned; a second showBar call points it at the newer bar.
    ZQInPutView* bar = nullptr;
    // Button codes in the order of the taps.
    std::vector<int> codes;
};

// With a limit of 5, "abcdefgh" is cut to "abcde" and canedit turns false. From then on a typed
// letter is dropped, and so is the deletion of the selected "bc". Deleting with the caret at the
// end works, gives "abcd" and opens the field again.
TEST_F(ZQInPutViewTest, TextPastTheLimitIsCutAndOnlyDeletesAndLineBreaksGetThrough) {
    ZQInPutView& input = showBar(false, 5);
    ASSERT_TRUE(device.ui().paste("inputText", "abcdefgh"));
    EXPECT_EQ(input.inputText->text(), "abcde");
    EXPECT_FALSE(input.inputText->canedit);

    ASSERT_TRUE(device.ui().type("inputText", "x"));
    EXPECT_EQ(input.inputText->text(), "abcde");
    input.inputText->setSelectedRange({1, 2});
    ASSERT_TRUE(device.ui().deleteBackward("inputText"));
    EXPECT_EQ(input.inputText->text(), "abcde");

    input.inputText->setSelectedRange({5, 0});
    ASSERT_TRUE(device.ui().deleteBackward("inputText"));
    EXPECT_EQ(input.inputText->text(), "abcd");
    EXPECT_TRUE(input.inputText->canedit);
    ASSERT_TRUE(device.ui().paste("inputText", "\n"));
    EXPECT_EQ(input.inputText->text(), "abcd\n");
}

// The emoji counts as two, being a surrogate pair in UTF-16, so "abc" and the emoji reach 5. One
// press must remove both halves; removing one would leave broken text.
TEST_F(ZQInPutViewTest, AtTheLimitTheDeleteKeyRemovesATrailingEmojiWhole) {
    ZQInPutView& input = showBar(false, 5);
    ASSERT_TRUE(device.ui().paste("inputText", "abc😀"));
    EXPECT_FALSE(input.inputText->canedit);
    ASSERT_TRUE(device.ui().deleteBackward("inputText"));
    EXPECT_EQ(input.inputText->text(), "abc");
    EXPECT_TRUE(input.inputText->canedit);
}

// The pasted text has five characters, as the three bytes E3 80 80 are one ideographic space in
// UTF-8. It is cut to four, yet canedit stays true because blanks count 0. A line break does
// count, as 1.
TEST_F(ZQInPutViewTest, BlanksCountNothingButAreStillCutToTheLimit) {
    ZQInPutView& input = showBar(false, 4);
    ASSERT_TRUE(device.ui().paste("inputText", "\t \xE3\x80\x80  "));
    EXPECT_EQ(input.inputText->text(), "\t \xE3\x80\x80 ");
    EXPECT_TRUE(input.inputText->canedit);
    EXPECT_EQ(input.inputText->quanquanCountWord("\n"), 1);
    EXPECT_EQ(input.inputText->quanquanCountWord(""), 0);
}

// Text in composition may pass the limit of 2, or longer syllables could never be entered. The
// second compose replaces the first one's text and leaves the committed "a" alone.
TEST_F(ZQInPutViewTest, AnInputMethodsCompositionIsNotLimitedUntilCommitted) {
    ZQInPutView& input = showBar(false, 2);
    ASSERT_TRUE(device.ui().type("inputText", "a"));
    ASSERT_TRUE(device.ui().compose("inputText", "nihao"));
    EXPECT_EQ(input.inputText->text(), "anihao");
    EXPECT_TRUE(input.inputText->canedit);
    ASSERT_TRUE(device.ui().compose("inputText", "nihaoma"));
    EXPECT_EQ(input.inputText->text(), "anihaoma");
}

TEST_F(ZQInPutViewTest, ThePlaceholderAndBorderFollowTheText) {
    ZQInPutView& input = showBar(true);
    EXPECT_FALSE(input.placeholderView->hidden);
    ASSERT_TRUE(device.ui().type("inputText", "a"));
    EXPECT_TRUE(input.placeholderView->hidden);
    EXPECT_EQ(input.inputText->backgroundColor, kit::Color::white());
    ASSERT_TRUE(device.ui().deleteBackward("inputText"));
    EXPECT_FALSE(input.placeholderView->hidden);
    EXPECT_EQ(input.inputText->borderColor, kit::Color::clear());
}

TEST_F(ZQInPutViewTest, TheTextViewGrowsTwiceAtMostAndTheFirstShrinkRestoresTheOneLineLayout) {
    ZQInPutView& input = showBar(true);
    ASSERT_TRUE(device.ui().type("inputText", "a"));
    const kit::Rect lifted = input.frame();
    // With the default keyboard the bar's top moves from 612 up by the keyboard's height.
    EXPECT_EQ(lifted.origin.y, screenHeight - 55 - kit::Keyboard::defaultHeight);
    const kit::Rect sendAtStart = input.senderButton->frame();

    ASSERT_TRUE(device.ui().pressReturn("inputText"));
    // Each growth multiplies the height by 1.2: 35 becomes 42, then 50.4. The third line changes
    // nothing, and lineNumber stays at 2, the number of growths.
    EXPECT_DOUBLE_EQ(textHeight(), 42);
    // The buttons move with the lower edge of the text view, so they stay beside its last line.
    EXPECT_DOUBLE_EQ(input.senderButton->frame().maxY(), input.inputText->frame().maxY());
    EXPECT_DOUBLE_EQ(input.addPicButton->frame().maxY(), input.inputText->frame().maxY());
    ASSERT_TRUE(device.ui().pressReturn("inputText"));
    EXPECT_DOUBLE_EQ(textHeight(), 50.4);
    ASSERT_TRUE(device.ui().pressReturn("inputText"));
    EXPECT_DOUBLE_EQ(textHeight(), 50.4);
    EXPECT_EQ(input.inputText->lineNumber, 2);
    EXPECT_LT(input.frame().origin.y, lifted.origin.y);

    // Removes all three line breaks. The height goes straight back to 35 and not down through 42,
    // and bar and button return to the frames they had before the first line break.
    ASSERT_TRUE(device.ui().deleteBackward("inputText", 3));
    EXPECT_DOUBLE_EQ(textHeight(), 35);
    EXPECT_EQ(input.inputText->lineNumber, 0);
    EXPECT_EQ(input.senderButton->frame(), sendAtStart);
    EXPECT_EQ(input.frame(), lifted);
}

TEST_F(ZQInPutViewTest, TheBarRisesOnlyAboveAFullKeyboardAndStaysWhenItHides) {
    // A keyboard of 200 is too low to lift the bar, though boolKey still reports it as shown; one
    // of 258 lifts it to 354.
    kit::Settings::shared().set("keyboard.height", 200.0);
    ZQInPutView& input = showBar(false);
    ASSERT_TRUE(device.ui().type("inputText", "a"));
    EXPECT_TRUE(input.inputText->boolKey);
    EXPECT_EQ(input.frame().origin.y, screenHeight - 55);

    kit::Settings::shared().set("keyboard.height", 258.0);
    // The keyboard has to go and come back, so that the bar sees the new height.
    input.inputText->resignFirstResponder();
    ASSERT_TRUE(device.ui().type("inputText", "b"));
    EXPECT_EQ(input.frame().origin.y, screenHeight - 55 - 258);
    input.inputText->resignFirstResponder();
    EXPECT_FALSE(input.inputText->boolKey);
    // Hiding the keyboard clears boolKey but leaves the bar at 354. Only hiddenInputTextView()
    // brings it down to 612, and it keeps the text.
    EXPECT_EQ(input.frame().origin.y, screenHeight - 55 - 258);

    input.inputText->hiddenInputTextView();
    EXPECT_EQ(input.frame().origin.y, screenHeight - 55);
    EXPECT_EQ(input.inputText->text(), "ab");
}

TEST_F(ZQInPutViewTest, TheButtonsReportTheirCodesAndAddPictureWaitsForTheNextEdit) {
    ZQInPutView& input = showBar(true);
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.ui().tap("addPicButton"));
    // Code 0 is the send button and 1 the add-picture button. The latter then disables itself,
    // which keeps a second tap from reporting again until the text is edited.
    EXPECT_EQ(codes, (std::vector<int>{0, 1}));
    EXPECT_FALSE(input.addPicButton->enabled);
    EXPECT_FALSE(device.ui().tap("addPicButton"));

    ASSERT_TRUE(device.ui().tap("inputText"));
    EXPECT_TRUE(input.addPicButton->enabled);
    EXPECT_TRUE(input.inputText->boolEdit);
}

TEST_F(ZQInPutViewTest, TheFormWithoutAddPictureKeepsNoFrameForIt) {
    ZQInPutView& input = showBar(false);
    // The pointer is null in this form, so code that serves both forms must check it first.
    EXPECT_EQ(input.addPicButton, nullptr);
    EXPECT_TRUE(input.inputText->emojiFrame.isEmpty());
    // On a width of 375 the button ends at 367, 8 from the edge, and the text view ends at 295, 10
    // before the button.
    EXPECT_EQ(input.senderButton->frame(), kit::Rect::make(305, 13, 62, 30));
    EXPECT_EQ(input.inputText->frame(), kit::Rect::make(10, 10, 285, 35));
}

// The bar's own radius is 0: the fields keep their rounded corners of 10 in either form.
TEST_F(ZQInPutViewTest, BothFieldsHaveRoundedCorners) {
    for (bool withAddPicture : {true, false}) {
        ZQInPutView& input = showBar(withAddPicture);
        EXPECT_EQ(input.inputText->cornerRadius, 10) << withAddPicture;
        EXPECT_EQ(input.placeholderView->cornerRadius, 10) << withAddPicture;
    }
}

}  // namespace
