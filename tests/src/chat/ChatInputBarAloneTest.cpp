/*
 * Drives a ChatInputBar with no chat screen around it, by calling its methods and button actions
 * directly. Four callbacks append a word each to one shared list, so a test can compare both what
 * the bar asked for and in which order, while the frames of the bar and the table show the layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatInputBar.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Screen.h"

namespace {

// The bar on a bare view with a table of its own, telling a recorder what it asks of its owner.
class ChatInputBarAlone : public ::testing::Test {
  protected:
    void SetUp() override {
        const double height = kit::Screen::mainScreen().height();
        root = kit::View::make(kit::Screen::mainScreen().bounds());
        // The table runs from 74 down to height - 55, and the bar is expected to start exactly
        // where it ends.
        table = kit::View::make<kit::TableView>(kit::Rect::make(0, 74, 375, height - 74 - 55));
        root->addSubview(table);
        bar = ChatInputBar::make(
            *root, table, {},
            {[this] { asked.push_back("send"); }, [this] { asked.push_back("picture"); },
             [this] { asked.push_back("editing"); }, [this] { asked.push_back("raised"); }});
    }

    std::shared_ptr<kit::View> root;
    std::shared_ptr<kit::TableView> table;
    std::shared_ptr<ChatInputBar> bar;
    std::vector<std::string> asked;
};

TEST_F(ChatInputBarAlone, StandsOnTheGivenViewAndPassesItsButtonsToTheOwner) {
    EXPECT_EQ(bar->inputView->superview(), root.get());
    EXPECT_EQ(bar->scrollView->superview(), root.get());
    EXPECT_EQ(bar->inputView->frame().minY(), table->frame().maxY());
    bar->senderButton->sendActionsForTouchUpInside();
    bar->picBtn->sendActionsForTouchUpInside();
    // The exact list compared next also proves that beginning to edit does not by itself record
    // "raised".
    bar->textViewDidBeginEditing(*bar->inputText);
    EXPECT_EQ(asked, (std::vector<std::string>{"send", "picture", "editing"}));
}

// The keyboard of 216 points, then the emoji panel of 180 in its place, then rest.
TEST_F(ChatInputBarAlone, TheKeyboardAndThePanelShortenTheTableAndRestGivesItBack) {
    const kit::Rect rest = table->frame();
    // A hand-made end frame: 451 + 216 = 667, and the 216 is what the table must lose.
    kit::Value::Dictionary frame{{"x", 0}, {"y", 451}, {"width", 375}, {"height", 216}};
    bar->keyboardWillShow({kit::Keyboard::willShowNotification,
                           {},
                           kit::Value(kit::Value::Dictionary{{"frameEnd", kit::Value(frame)}})});
    EXPECT_EQ(table->frame().height(), rest.height() - 216);
    EXPECT_EQ(bar->inputView->frame().minY(), table->frame().maxY());
    EXPECT_EQ(asked, std::vector<std::string>{"raised"});

    bar->doEmojiBtn();
    // Measured from rest, not from the table already cut by 216, so the two heights must never add
    // up.
    EXPECT_EQ(table->frame().height(), rest.height() - 180);
    EXPECT_FALSE(bar->pageControl->hidden);
    bar->selectedFacialView("[微笑]");
    EXPECT_EQ(bar->inputText->text(), "[微笑]");

    bar->tapbackView();
    EXPECT_EQ(table->frame(), rest);
    EXPECT_TRUE(bar->pageControl->hidden);
    bar->resetInputBar();
    EXPECT_EQ(bar->inputText->text(), "");
    EXPECT_EQ(bar->emojiStrlength, 0);
}

}  // namespace
