/*
 * Checks how the chat page between two people lays out its rows. Each test opens the page with a
 * list of items, waits for the expected number of rows and measures the views found by identifier.
 * The items are given newest first and the table shows the oldest first, so the last item becomes
 * rows 0 and 1. Records that are not drawn stay in personInfoArray but take no rows.
 */
#include <string>
#include <vector>

#include "chat/FacialView.h"
#include "kit/services/PhotoBrowser.h"
#include "kit/ui/ImageView.h"
#include "tests/src/chat/ChatFixture.h"

namespace {

class ChatRowsTest : public ChatTest {
  protected:
    std::shared_ptr<ChatViewController> show(const std::vector<std::string>& items, std::size_t rows) {
        auto chat = openChat(page(items));
        waitFor([&] { return chat->chatMessageArray.size() == rows; });
        return chat;
    }
    static double rowHeight(ChatScreen& screen, int row) {
        return screen.chatTableView->rectForRowAtIndexPath({0, row}).height();
    }
};

TEST_F(ChatRowsTest, OneLineBubblesAreFlatAndEachWrappedLineAdds22) {
    // Forty letters are too wide for one line and fill two. The item is listed first but is the
    // newer one, so its bubble is at row 3.
    const std::string wrapping(40, 'a');
    auto chat =
        show({item("u3", wrapping, "2016-05-02 10:12:00"), item("u3", "hi", "2016-05-02 10:11:00")}, 4);
    auto& oneLine = *chat->chatMessageArray.at(1).rowView->view();
    // A single line counts as height 0, and the bubble keeps its own 35. The row is then 75 high,
    // and the second line raises it by 22 to 97.
    EXPECT_EQ(oneLine.findByIdentifier("messageContent")->frame().height(), 0);
    EXPECT_EQ(oneLine.findByIdentifier("bubble")->frame().height(), 35);
    EXPECT_EQ(rowHeight(*chat, 1), 75);
    EXPECT_EQ(rowHeight(*chat, 0), 15);
    auto& twoLines = *chat->chatMessageArray.at(3).rowView->view();
    EXPECT_EQ(twoLines.findByIdentifier("messageContent")->frame().height(), 22);
    EXPECT_EQ(rowHeight(*chat, 3), 97);
    EXPECT_EQ(twoLines.findByIdentifier("messageContent")->frame().width(), 375 - 100);
}

TEST_F(ChatRowsTest, TokensBecomePicturesAndUnknownOnesLeaveAnEmptyPlace) {
    // This list is keyed by picture file and gives the token, the reverse of the list used for
    // drawing.
    const std::string known = FacialView::expressionList()["emoji_3.png"].text();
    auto chat = show({item("u3", "a" + known + "[nope]", "2016-05-02 10:11:00")}, 2);
    auto& content = *chat->chatMessageArray.at(1).rowView->view()->findByIdentifier("messageContent");
    // The text, the known token and the unknown one each get a view. The unknown one keeps a place
    // of 20 by 20 without an image, so whatever follows is not moved.
    ASSERT_EQ(content.subviews().size(), 3u);
    auto& picture = dynamic_cast<kit::ImageView&>(*content.subviews()[1]);
    ASSERT_NE(picture.image(), nullptr);
    EXPECT_EQ(picture.image()->name(), "emoji_3");
    auto& empty = dynamic_cast<kit::ImageView&>(*content.subviews()[2]);
    EXPECT_EQ(empty.image(), nullptr);
    EXPECT_EQ(empty.frame().size, (kit::Size{20, 20}));
    EXPECT_EQ(empty.frame().minX(), picture.frame().minX() + 20);
}

TEST_F(ChatRowsTest, MissingTimeAndTextAreFilledIn) {
    // An afternoon in the last days of a year whose week already belongs to the next one.
    kit::RunLoop::main().manualClock()->setNow(1735628645);  // 2024-12-31 15:04:05 in Shanghai
    auto chat = show({"<item><userId>u3</userId><type>0</type></item>"}, 2);
    const auto& record = *chat->personInfoArray.at(0);
    // A year counted by weeks would give 2025 here, and a twelve hour clock would give 03 for the
    // hour. The filled-in time has no blank between date and hour.
    EXPECT_EQ(record.sendtime.text(), "2024-12-31150405");
    EXPECT_EQ(record.userMsg.text(), "  ");
    EXPECT_EQ(chat->chatMessageArray.at(0).text, record.sendtime.text());
}

TEST_F(ChatRowsTest, OtherTypesTakeNoRowsAndPictureRowsOpenTheirOwnPictures) {
    auto chat =
        show({item("u3", "http://p/a.jpg,http://p/b.jpg", "2016-05-02 10:13:00", "1"),
              item("u3", "skipped", "2016-05-02 10:12:00", "2"), item(userId, "mine", "2016-05-02 10:11:00")},
             4);
    // Three records are kept but only two are drawn. The own text takes rows 0 and 1, the picture
    // rows 2 and 3.
    EXPECT_EQ(chat->personInfoArray.size(), 3u);
    EXPECT_EQ(rowHeight(*chat, 3), 125);
    auto& picture = dynamic_cast<kit::ImageView&>(
        *chat->chatMessageArray.at(3).rowView->view()->findByIdentifier("messagePicture"));
    // The picture view gets the whole message text as its address, commas included; the split into
    // single pictures shows in the browser opened by the tap.
    EXPECT_EQ(picture.imageURL(), "http://p/a.jpg,http://p/b.jpg");
    EXPECT_EQ(picture.image()->name(), "BigLoad");

    // Row 0 is a time row, so tapping it opens nothing.
    ASSERT_TRUE(device.ui().selectRow("chatTableView", 0));
    EXPECT_EQ(chat->presentedViewController(), nullptr);
    ASSERT_TRUE(device.ui().selectRow("chatTableView", 3));
    auto* browser = dynamic_cast<kit::PhotoBrowser*>(chat->presentedViewController().get());
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->photos().size(), 2u);
    EXPECT_EQ(browser->photos()[0].url, "http://p/a.jpg");
    EXPECT_EQ(browser->photos()[0].photoId, 1);
}

TEST_F(ChatRowsTest, OwnMessagesStandRightWithTheServersHeadAndOthersLeft) {
    auto chat =
        show({item(userId, "mine", "2016-05-02 10:12:00"), item("u3", "theirs", "2016-05-02 10:11:00")}, 4);
    auto& theirs = *chat->chatMessageArray.at(1).rowView->view();
    auto& mine = *chat->chatMessageArray.at(3).rowView->view();
    EXPECT_EQ(theirs.frame().minX(), 0);
    // An own row ends 5 points beyond the right edge of the 375 point wide screen, while the
    // others begin at 0.
    EXPECT_EQ(mine.frame().maxX(), 375 + 5);
    EXPECT_EQ(dynamic_cast<kit::Label&>(*mine.findByIdentifier("userName")).text(), userName);
    EXPECT_EQ(dynamic_cast<kit::Label&>(*theirs.findByIdentifier("userName")).text(), "name-u3");
    EXPECT_EQ(dynamic_cast<kit::ImageView&>(*mine.findByIdentifier("userHead")).imageURL(), "logo-u1");
    EXPECT_EQ(dynamic_cast<kit::ImageView&>(*theirs.findByIdentifier("userHead")).imageURL(), "logo-u3");
    // The stored user keeps its own head picture.
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo()->userHead.text(), "");
}

}  // namespace
