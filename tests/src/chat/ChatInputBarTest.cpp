/*
 * Tests the input bar inside an opened chat, working it through simulated taps, typing, pasting
 * and scrolling on named controls. The bar and the controller's table must move as one, so many
 * checks compare the top of the input view with the bottom of the table. The frames the bar holds
 * for its resting state, such as chatTableFrame and inputTextFrame, serve as the baselines.
 */
#include <string>

#include "chat/FacialView.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Utf16.h"
#include "tests/src/chat/ChatFixture.h"

namespace {

class ChatInputBarTest : public ChatTest {
  protected:
    void SetUp() override {
        // This override replaces the base one, so the base set-up has to be called by hand, and
        // before the chat is opened.
        ChatTest::SetUp();
        chat = openChat(page({}));
    }
    double height() const { return kit::Screen::mainScreen().height(); }
    double tableBottom() const { return chat->chatTableView->frame().maxY(); }
    std::string emojiButtonImage() const {
        return chat->inputBar->emojiKeyBtn->currentBackgroundImage()->name();
    }

    std::shared_ptr<ChatViewController> chat;
};

TEST_F(ChatInputBarTest, TheKeyboardLiftsTheBarAndShortensTheTable) {
    const kit::Rect rest = chat->inputBar->inputView->frame();
    // The view is 200 tall but starts 55 above the screen's bottom edge, so 145 points of it hang
    // below the screen at rest.
    EXPECT_EQ(rest, kit::Rect::make(0, height() - 55, 375, 200));
    EXPECT_EQ(tableBottom(), rest.minY());
    ASSERT_TRUE(device.ui().tap("inputText"));
    EXPECT_TRUE(chat->inputBar->boolKey);
    EXPECT_EQ(chat->chatTableView->frame().height(), chat->inputBar->chatTableFrame.height() - 216);
    EXPECT_EQ(chat->inputBar->inputView->frame().minY(), tableBottom());
    EXPECT_EQ(emojiButtonImage(), "emojiKey");
}

TEST_F(ChatInputBarTest, AKeyboardShorterThan216MovesNothing) {
    // Set before the tap that brings the keyboard up. With 200 against the 216 of the other tests,
    // both frames must stay at rest.
    kit::Settings::shared().set("keyboard.height", 200);
    const kit::Rect rest = chat->inputBar->inputView->frame();
    ASSERT_TRUE(device.ui().tap("inputText"));
    EXPECT_EQ(chat->inputBar->inputView->frame(), rest);
    EXPECT_EQ(chat->chatTableView->frame(), chat->inputBar->chatTableFrame);
}

TEST_F(ChatInputBarTest, TheEmojiButtonSwapsKeyboardAndPanelAndRestBringsBothDown) {
    ASSERT_TRUE(device.ui().tap("inputText"));
    ASSERT_TRUE(device.ui().tap("emojiKeyBtn"));
    EXPECT_FALSE(chat->inputBar->boolKey);
    EXPECT_FALSE(chat->inputBar->inputText->isFirstResponder());
    // The panel is 180 high when shown. At rest its top is at height + 180, wholly below the
    // screen, as checked at the end of this test.
    EXPECT_EQ(chat->inputBar->scrollView->frame().minY(), height() - 180);
    EXPECT_TRUE(chat->inputBar->pageControl->isVisible());
    EXPECT_EQ(chat->inputBar->inputView->frame().minY(), tableBottom());
    EXPECT_EQ(tableBottom(), chat->inputBar->chatTableFrame.maxY() - 180);
    // The button's picture names what the next tap brings: the keyboard while the panel is up, the
    // emoji while the keyboard is up.
    EXPECT_EQ(emojiButtonImage(), "keyBord");

    ASSERT_TRUE(device.ui().tap("emojiKeyBtn"));
    EXPECT_TRUE(chat->inputBar->inputText->isFirstResponder());
    // Again counted from the resting table, so going from panel to keyboard replaces 180 by 216.
    EXPECT_EQ(chat->inputBar->inputView->frame().minY(), chat->inputBar->chatTableFrame.maxY() - 216);

    chat->inputBar->tapbackView();
    EXPECT_FALSE(chat->inputBar->inputText->isFirstResponder());
    EXPECT_EQ(chat->inputBar->inputView->frame(), chat->inputBar->inputViewFrame);
    EXPECT_EQ(chat->chatTableView->frame(), chat->inputBar->chatTableFrame);
    EXPECT_EQ(chat->inputBar->scrollView->frame().minY(), height() + 180);
    EXPECT_FALSE(chat->inputBar->pageControl->isVisible());
}

TEST_F(ChatInputBarTest, ThePageControlAndThePanelFollowEachOther) {
    chat->inputBar->pageControl->setCurrentPage(3);
    chat->inputBar->pageControl->sendActionsForTouchUpInside();
    // Pages count from 0 and are 375 wide, so page 3 starts at 1125.
    EXPECT_EQ(chat->inputBar->scrollView->contentOffset().x, 3 * 375);
    // An offset of 450 is 1.2 pages, which must settle on page 1.
    ASSERT_TRUE(device.ui().scroll("scrollView", {375 * 1.2, 0}));
    EXPECT_EQ(chat->inputBar->pageControl->currentPage(), 1);
}

TEST_F(ChatInputBarTest, TheTextViewGrowsTwiceAtMostWithItsBottomKeptAndShrinksBack) {
    ASSERT_TRUE(device.ui().tap("inputText"));
    // The text view's frame is relative to the input view, so the two are added to get a position
    // that can be compared after the growth.
    const double bottomOnScreen =
        chat->inputBar->inputView->frame().minY() + chat->inputBar->inputText->frame().maxY();
    ASSERT_TRUE(device.ui().type("inputText", std::string(60, 'a')));
    EXPECT_EQ(chat->inputBar->lineNumber, 2);
    // Each growth multiplies the height by 1.2: 35 becomes 42, then 50.4. The tolerance absorbs
    // floating-point rounding.
    EXPECT_NEAR(chat->inputBar->inputText->frame().height(), 35 * 1.2 * 1.2, 1e-9);
    EXPECT_NEAR(chat->inputBar->inputView->frame().minY() + chat->inputBar->inputText->frame().maxY(),
                bottomOnScreen, 1e-9);
    EXPECT_NEAR(chat->inputBar->senderButton->frame().maxY(), chat->inputBar->inputText->frame().maxY(),
                1e-9);

    // One character of the 60 is left. The line count drops only from 2 to 1, while the height now
    // follows the content plus 5 and the send button is back in its resting frame.
    ASSERT_TRUE(device.ui().deleteBackward("inputText", 59));
    EXPECT_EQ(chat->inputBar->lineNumber, 1);
    EXPECT_EQ(chat->inputBar->inputText->frame().height(), chat->inputBar->inputText->contentHeight() + 5);
    EXPECT_EQ(chat->inputBar->senderButton->frame(), chat->inputBar->senderFrame);
}

TEST_F(ChatInputBarTest, ASendResetsTheBarAboveTheKeyboard) {
    // The reply is set up before the tap, so it is ready when the message goes out.
    device.server().reply("addMessage", FakeReply::xml("<rs><rt>1</rt></rs>"));
    ASSERT_TRUE(device.ui().type("inputText", std::string(60, 'a')));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    EXPECT_TRUE(chat->inputBar->inputText->isFirstResponder());
    EXPECT_EQ(chat->inputBar->inputText->text(), "");
    EXPECT_EQ(chat->inputBar->inputText->frame(), chat->inputBar->inputTextFrame);
    EXPECT_EQ(chat->inputBar->lineNumber, 0);
    // The text view is back to its resting size but the bar stays up, still joined to the
    // shortened table.
    EXPECT_EQ(chat->inputBar->inputView->frame().minY(), tableBottom());
    EXPECT_EQ(chat->inputBar->inputView->frame().height(), 200);
    waitForCommands("addMessage", 1);
}

TEST_F(ChatInputBarTest, PastesPastTheLimitKeepTheFirst200Units) {
    ASSERT_TRUE(device.ui().paste("inputText", std::string(150, 'x')));
    // 150 + 100 would make 250 units, so only the first 50 of this paste fit under 200. The call's
    // result is deliberately left unasserted here.
    device.ui().paste("inputText", std::string(100, 'y'));
    EXPECT_EQ(chat->inputBar->inputText->text(), std::string(150, 'x') + std::string(50, 'y'));
}

TEST_F(ChatInputBarTest, EmojiTokensStopAt80UnitsAndEachDeleteLowersTheCount) {
    const std::string firstToken = FacialView::expressionList()["emoji_1.png"].text();
    const auto units = static_cast<std::int64_t>(kit::Utf16::length(firstToken));
    // Integer division gives the whole tokens that fit: with 3 units a token, 80 / 3 is 26 tokens,
    // or 78 units.
    const std::int64_t fits = 80 / units;
    // The loop runs once more than fits, so the last tap must be refused without changing the text
    // or the count.
    for (std::int64_t n = 0; n <= fits; ++n) {
        ASSERT_TRUE(device.ui().tap("emoji_1"));
    }
    EXPECT_EQ(chat->inputBar->emojiStrlength, fits * units);
    EXPECT_EQ(kit::Utf16::length(chat->inputBar->inputText->text()), static_cast<std::size_t>(fits * units));

    ASSERT_TRUE(device.ui().tap("faceDelete"));
    // One delete takes a single unit off both the text and the count, not the whole token.
    EXPECT_EQ(chat->inputBar->emojiStrlength, fits * units - 1);
    EXPECT_EQ(kit::Utf16::length(chat->inputBar->inputText->text()),
              static_cast<std::size_t>(fits * units - 1));
}

TEST_F(ChatInputBarTest, TheDeleteKeyRemovesACharacterOfTwoUnitsWhole) {
    // The four escaped bytes are one character in UTF-8 but a surrogate pair in UTF-16. Removing
    // one unit alone would leave half a pair behind the "a".
    ASSERT_TRUE(device.ui().paste("inputText", "a\xF0\x9F\x98\x80"));
    ASSERT_TRUE(device.ui().tap("faceDelete"));
    EXPECT_EQ(chat->inputBar->inputText->text(), "a");
}

TEST_F(ChatInputBarTest, DeleteOnEmptyTextStillLowersTheCount) {
    ASSERT_TRUE(device.ui().tap("faceDelete"));
    EXPECT_EQ(chat->inputBar->inputText->text(), "");
    // The count is not held at zero: a delete subtracts 1 even when there is no text to remove.
    EXPECT_EQ(chat->inputBar->emojiStrlength, -1);
}

}  // namespace
