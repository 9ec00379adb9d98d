/*
 * Runs the chat room screen against a fake server and a clock moved by hand. A test opens a room
 * with a prepared list, waits until its rows are there, then acts through the device's controls
 * and checks the rows, the requests sent and the shared poller. Each drawn message takes two
 * entries in chatMessageArray, the time at an even index and the bubble after it, while
 * personInfoArray also keeps records that are not drawn. Polling depends on the room being shown
 * and on scrollBool, which a drag clears.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "kit/services/PhotoBrowser.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "tests/src/chat/ChatFixture.h"
#include "tests/support/PlaceholderViewController.h"

namespace {

class ChatRoomTest : public ChatTest {
  protected:
    static std::string roomItem(const std::string& sender, const std::string& text, const std::string& time,
                                const std::string& type = "0") {
        return item(sender, text, time, type, "sendTime");
    }
    // Waiting for the row count is not enough: with zero rows it holds before any reply has come.
    // The hidden overlay shows that the first list has arrived.
    std::shared_ptr<ChatRoomViewController> showRoom(const std::string& list, std::size_t rows) {
        auto room = openRoom("s1", FakeReply::xml(list));
        waitFor([&] {
            return room->chatMessageArray.size() == rows && !room->showLoad->loadImage()->isVisible();
        });
        return room;
    }
    // The count covers all requests since the start of the test, so tests note it before an action
    // and compare afterwards.
    std::size_t fetches() { return device.server().commands("findChatSociatyList").size(); }
};

TEST_F(ChatRoomTest, TheOverlayStaysUntilTheFirstListWhichIsDrawnInOrder) {
    auto room = openRoom("s1", FakeReply::stall());
    waitForCommands("findChatSociatyList", 1);
    EXPECT_EQ(device.server().commands("findChatSociatyList")[0].field("socId"), "s1");
    EXPECT_TRUE(room->showLoad->loadImage()->isVisible());
    // The input must already work while the overlay is up and the list is still outstanding.
    ASSERT_TRUE(device.ui().type("inputText", "早"));

    device.server().reply("findChatSociatyList",
                          FakeReply::xml(roomList({roomItem("u3", "first", "2016-05-02 10:11:00"),
                                                   roomItem(userId, "second", "2016-05-03 10:11:30"),
                                                   roomItem("u4", "odd", "2016-05-02 10:12:00", "2"),
                                                   roomItem("u4", "third", "2016-05-02 10:12:00")})));
    device.server().releaseStalled();
    // Four records arrive but the one of type "2" is not drawn, which leaves three messages with
    // two rows each.
    waitFor([&] { return room->chatMessageArray.size() == 6; });
    EXPECT_FALSE(room->showLoad->loadImage()->isVisible());
    EXPECT_EQ(room->functionFlag, 0);
    // The same minute of another day shows no time; a skipped type takes no rows.
    EXPECT_EQ(rowTexts(*room), (std::vector<std::string>{"2016-05-02 10:11:00", "first", "", "second",
                                                         "2016-05-02 10:12:00", "third"}));
    EXPECT_EQ(room->personInfoArray.size(), 4u);
    auto& table = *room->chatTableView;
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 20);
    // A blank time still has its row, only lower: 5 instead of the 20 of a shown time. Indexes
    // therefore keep alternating between time and message.
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 2}).height(), 5);
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}).height(),
              room->chatMessageArray.at(1).rowView->view()->frame().height());
    // The user's own message is drawn on the right with the head the server gave for it.
    EXPECT_EQ(room->chatMessageArray.at(3).rowView->view()->frame().maxX(),
              kit::Screen::mainScreen().width() + 5);
    EXPECT_EQ(room->userInfo->userHead.text(), "logo-u1");
}

// As on the phone, the table has cells for the rows near view only: a room of 600 messages (1,200
// rows) opens on its newest bubble, drawn.
TEST_F(ChatRoomTest, ARoomOfHundredsOfMessagesShowsItsNewestBubble) {
    std::vector<std::string> items;
    for (int n = 0; n < 600; ++n) {
        // Even numbers are the user's own messages and odd ones come from u3. The last message,
        // m599, has its time at row 1198 and its bubble at row 1199.
        items.push_back(roomItem(n % 2 ? "u3" : userId, "m" + std::to_string(n), "2016-05-02 10:11:00"));
    }
    auto room = showRoom(roomList(items), 1200);
    auto& table = *room->chatTableView;
    const std::vector<kit::IndexPath> shown = table.indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (kit::IndexPath{0, 1199}));
    auto newest = table.cellForRowAtIndexPath({0, 1199});
    ASSERT_TRUE(newest);
    // The bubble must hang inside the cell; a row view that was built but never attached would
    // fail here.
    EXPECT_TRUE(room->chatMessageArray.back().rowView->view()->isDescendantOf(*newest));
}

TEST_F(ChatRoomTest, APollKeepsTheRowsOfTheMessagesDrawnAndARoomChangedBeforeItsEndIsDrawnAgain) {
    const std::string first = roomItem("u3", "first", "2016-05-02 10:11:00");
    const std::string second = roomItem("u4", "second", "2016-05-02 10:12:00");
    auto room = showRoom(roomList({first, second}), 4);
    // Keeping the row views allows comparison by identity: the same pointer later means that the
    // row was kept and not rebuilt with equal content.
    const auto firstRow = room->chatMessageArray.at(1).rowView;
    const auto secondRow = room->chatMessageArray.at(3).rowView;
    // Serves a new list and lets one interval pass. Both array sizes are awaited because records
    // that are not drawn change personInfoArray alone.
    const auto poll = [&](const std::vector<std::string>& items, std::size_t rows) {
        device.server().reply("findChatSociatyList", FakeReply::xml(roomList(items)));
        const std::size_t before = fetches();
        device.advance(ZQChatRoomUpData::interval);
        waitForCommands("findChatSociatyList", before + 1);
        waitFor([&] {
            return room->chatMessageArray.size() == rows && room->personInfoArray.size() == items.size();
        });
        settle();
    };

    // A longer list that begins with the messages already drawn adds to the table. "third" falls
    // in the same minute as "second", so its time is blank.
    poll({first, second, roomItem("u3", "third", "2016-05-02 10:12:30")}, 6);
    EXPECT_EQ(room->chatMessageArray.at(1).rowView, firstRow);
    EXPECT_EQ(room->chatMessageArray.at(3).rowView, secondRow);
    EXPECT_EQ(rowTexts(*room), (std::vector<std::string>{"2016-05-02 10:11:00", "first",
                                                         "2016-05-02 10:12:00", "second", "", "third"}));
    EXPECT_EQ(room->chatTableView->totalRows(), 6);

    // Here the second message has changed and the third is missing, so the old rows no longer
    // match the list and the row view must be a new one.
    poll({first, roomItem("u4", "second, edited", "2016-05-02 10:12:00")}, 4);
    EXPECT_NE(room->chatMessageArray.at(3).rowView, secondRow);
    EXPECT_EQ(rowTexts(*room), (std::vector<std::string>{"2016-05-02 10:11:00", "first",
                                                         "2016-05-02 10:12:00", "second, edited"}));
    EXPECT_EQ(room->chatTableView->totalRows(), 4);
}

TEST_F(ChatRoomTest, ACodeBesideTheItemsDrawsNoMessageAndARefusedPollKeepsTheRoom) {
    auto room =
        showRoom("<rs><rt>0</rt>" + roomList({roomItem("u3", "first", "2016-05-02 10:11:00")}).substr(4), 2);
    EXPECT_EQ(room->personInfoArray.size(), 1u);
    // A code of 1 without items must not be taken for an empty list, which would clear the room.
    device.server().reply("findChatSociatyList", FakeReply::xml("<rs><rt>1</rt></rs>"));
    const std::size_t before = fetches();
    device.advance(ZQChatRoomUpData::interval);
    waitForCommands("findChatSociatyList", before + 1);
    settle();
    EXPECT_EQ(rowTexts(*room), (std::vector<std::string>{"2016-05-02 10:11:00", "first"}));
}

TEST_F(ChatRoomTest, ADragStopsThePollingAndTheBottomWithMomentumResumesIt) {
    std::vector<std::string> many;
    // Each message gets its own minute, 10:10 to 10:21, so every time is shown at full height and
    // the rows outgrow the table.
    for (int n = 0; n < 12; ++n) {
        many.push_back(roomItem(n % 2 ? "u3" : "u4", "m" + std::to_string(n),
                                "2016-05-02 10:" + std::to_string(10 + n) + ":00"));
    }
    auto room = showRoom(roomList(many), 24);
    auto& table = *room->chatTableView;
    const double bottom = table.contentSize.height - table.frame().height();
    // Without something to scroll, the top and the bottom would be the same place and the checks
    // below would prove nothing.
    ASSERT_GT(bottom, 0);
    EXPECT_EQ(table.contentOffset().y, bottom);

    ASSERT_TRUE(device.ui().scroll("chatTableView", {0, 10}));
    EXPECT_FALSE(room->scrollBool);
    const std::size_t before = fetches();
    // Two intervals pass without a request, so the drag has stopped the timer as well.
    device.advance(10);
    settle();
    EXPECT_EQ(fetches(), before);
    // New lists no longer move the table.
    room->drawList(room->personInfoArray);
    EXPECT_EQ(table.contentOffset().y, 10);

    // The end of a scroll counts only at the bottom. At offset 10 scrollBool stays false; at the
    // bottom it turns true and the poller fetches at once, without the clock moving.
    room->scrollViewDidEndDecelerating(table);
    EXPECT_FALSE(room->scrollBool);
    table.setContentOffset({0, bottom});
    room->scrollViewDidEndDecelerating(table);
    EXPECT_TRUE(room->scrollBool);
    waitForCommands("findChatSociatyList", before + 1);
}

TEST_F(ChatRoomTest, EditingRestartsThePollerAfterADragOfTheEmojiPanel) {
    auto room = showRoom(roomList({roomItem("u3", "hi", "2016-05-02 10:11:00")}), 2);
    // Dragging the emoji panel by one screen width turns it to page 1. It stops the poller just as
    // dragging the table does.
    ASSERT_TRUE(device.ui().scroll("scrollView", {kit::Screen::mainScreen().width(), 0}));
    EXPECT_EQ(room->inputBar->pageControl->currentPage(), 1);
    EXPECT_FALSE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
    const std::size_t before = fetches();
    // Nothing has been typed, yet the tap must bring back both the scrolling flag and the polling.
    ASSERT_TRUE(device.ui().tap("senderButton"));
    EXPECT_TRUE(room->scrollBool);
    EXPECT_TRUE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
    waitForCommands("findChatSociatyList", before + 1);
}

TEST_F(ChatRoomTest, ASentTextIsEscapedAndShownAfterOneFetch) {
    UserInfo user;
    user.userName = "A&B";
    // The user must be stored before the room is opened for the sent request to carry this name.
    // Its "&" shows that the name is escaped as well as the text.
    ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    auto room = showRoom(roomList({}), 0);
    device.server().reply("sendChatSociaty", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // Typing begins editing, which restarts the poller; stopped again, only the send fetches.
    ASSERT_TRUE(device.ui().type("inputText", "<hi>"));
    // The first fetch came from opening the room and the second from the start of editing. Waiting
    // for it before the stop keeps the count exact, so the third can only follow the send.
    waitForCommands("findChatSociatyList", 2);
    ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChat();
    device.server().reply("findChatSociatyList",
                          FakeReply::xml(roomList({roomItem(userId, "&lt;hi&gt;", "2016-05-02 10:11:00")})));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForCommands("sendChatSociaty", 1);
    EXPECT_EQ(device.server().commands("sendChatSociaty")[0].raw,
              "<request><opType>sendChatSociaty</opType><userId>u1</userId><userName>A&amp;B</userName>"
              "<msg>&lt;hi&gt;</msg><socId>s1</socId><type>0</type></request>");
    waitForCommands("findChatSociatyList", 3);
    waitFor([&] { return room->chatMessageArray.size() == 2; });
    // The server's list holds the escaped form, and parsing it must give back the text as typed.
    EXPECT_EQ(room->chatMessageArray.at(1).record->userMsg.text(), "<hi>");
}

TEST_F(ChatRoomTest, TimeOutsOfTheSendAndTheOwnFetchShowTheToast) {
    auto room = showRoom(roomList({roomItem("u3", "hi", "2016-05-02 10:11:00")}), 2);
    device.server().reply("sendChatSociaty", FakeReply::close());
    ASSERT_TRUE(device.ui().type("inputText", "x"));
    // With the poller stopped, the send and the room's own fetch are the requests left to fail, so
    // each toast can be matched to one of them.
    ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChat();
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitFor([] { return !ZQShowMessage::toastTexts().empty(); });
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"网络不给力"});
    // A failed send leaves the text in the input, so the user can try again.
    EXPECT_EQ(room->inputBar->inputText->text(), "x");

    device.server().reply("findChatSociatyList", FakeReply::close());
    room->requestChatRoomMessage();
    waitFor([] { return ZQShowMessage::toastTexts().size() == 2; });
    // A failed fetch adds a second toast and leaves the two rows as they were.
    EXPECT_EQ(room->chatMessageArray.size(), 2u);
}

TEST_F(ChatRoomTest, AHeadAfterAPictureOpensItsOwnMembersPage) {
    device.server().reply("getAllInformationById",
                          FakeReply::xml("<rs><rt>0</rt><userId>u4</userId><userName>四</userName></rs>"));
    auto room = showRoom(roomList({roomItem("u3", "http://p/1.jpg", "2016-05-02 10:11:00", "1"),
                                   roomItem("u3", "odd", "2016-05-02 10:11:00", "5"),
                                   roomItem("u4", "hello", "2016-05-02 10:12:00")}),
                         4);
    EXPECT_TRUE(room->chatMessageArray.at(1)
                    .rowView->view()
                    ->findByIdentifier("userHead")
                    ->gestureRecognizers()
                    .empty());
    auto* head = room->chatMessageArray.at(3).rowView->view()->findByIdentifier("userHead");
    // The tag is the record's index in personInfoArray, not its row. The undrawn record of type
    // "5" still counts, so this head has tag 2 although its bubble is at row 3 and is the second
    // one drawn.
    EXPECT_EQ(head->tag, 2);
    head->gestureRecognizers().at(0)->tap();
    waitFor([&] { return device.topScreenName() == "PersonInfoViewController"; });
    // The person road asks for the user's own record and the person's side by side.
    EXPECT_THAT(device.server().fieldValues("getAllInformationById", "friendId"), ::testing::Contains("u4"));
    auto* page = dynamic_cast<PlaceholderViewController*>(device.topScreen());
    // The name is checked only when the top screen is the placeholder class, since only that one
    // exposes its properties here.
    if (page) {
        EXPECT_EQ(page->property("passInfo")["userName"].text(), "四");
    }
}

TEST_F(ChatRoomTest, OnlyAPictureRowTapRestsTheInputAndOpensItsPictures) {
    auto room =
        showRoom(roomList({roomItem("u3", "http://p/1.jpg,http://p/2.jpg", "2016-05-02 10:11:00", "1"),
                           roomItem("u4", "hello", "2016-05-02 10:12:00")}),
                 4);
    ASSERT_TRUE(device.ui().tap("inputText"));
    ASSERT_TRUE(room->inputBar->boolKey);
    // Row 3 is a text bubble. Tapping it must neither close the keyboard nor open anything.
    ASSERT_TRUE(device.ui().selectRow("chatTableView", 3));
    EXPECT_TRUE(room->inputBar->inputText->isFirstResponder());
    EXPECT_EQ(room->presentedViewController(), nullptr);

    ASSERT_TRUE(device.ui().selectRow("chatTableView", 1));
    EXPECT_FALSE(room->inputBar->inputText->isFirstResponder());
    auto* browser = dynamic_cast<kit::PhotoBrowser*>(room->presentedViewController().get());
    ASSERT_NE(browser, nullptr);
    // The message text is a list of addresses divided by commas. Each becomes a photo, numbered
    // from 1, so the second has id 2 at index 1.
    ASSERT_EQ(browser->photos().size(), 2u);
    EXPECT_EQ(browser->photos()[1].photoId, 2);
    EXPECT_EQ(browser->photos()[1].url, "http://p/2.jpg");
    EXPECT_TRUE(browser->zoomPresentation);
    EXPECT_FALSE(browser->displayActionButton);
    EXPECT_EQ(browser->currentPhotoIndex(), 0u);
}

TEST_F(ChatRoomTest, PollsOnlyWhileShownAndEachShowingHandsTheListsToItself) {
    auto room = showRoom(roomList({roomItem("u3", "hi", "2016-05-02 10:11:00")}), 2);
    // A plain screen on top is enough to stop the polling; it need not be another room.
    navigation().pushViewController(std::make_shared<kit::ViewController>(), false);
    EXPECT_FALSE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
    std::size_t before = fetches();
    device.advance(10);
    settle();
    EXPECT_EQ(fetches(), before);

    // Another room shown over it takes the poller; when that one leaves, this one gets it back.
    auto other = openRoom("s2", FakeReply::xml(roomList({})));
    waitForCommands("findChatSociatyList", before + 1);
    EXPECT_EQ(device.server().commands("findChatSociatyList").back().field("socId"), "s2");
    navigation().popViewControllerAnimated(false);
    // Both the pop and the release are needed to destroy the second room. The plain screen is on
    // top then, so the poller must stay off.
    other.reset();
    EXPECT_FALSE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
    // Removing the plain screen shows the first room again, which must take the poller back with
    // its own circle and its own receiver.
    navigation().popViewControllerAnimated(false);
    EXPECT_TRUE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
    device.server().reply("findChatSociatyList",
                          FakeReply::xml(roomList({roomItem("u3", "hi", "2016-05-02 10:11:00"),
                                                   roomItem("u4", "new", "2016-05-02 10:12:00")})));
    before = fetches();
    device.advance(ZQChatRoomUpData::interval);
    waitForCommands("findChatSociatyList", before + 1);
    EXPECT_EQ(device.server().commands("findChatSociatyList").back().field("socId"), "s1");
    // Four rows in the first room prove that the lists reach it again and no longer go to the
    // destroyed one.
    waitFor([&] { return room->chatMessageArray.size() == 4; });
}

TEST_F(ChatRoomTest, ARoomDestroyedWhileShownStopsThePoller) {
    auto room = showRoom(roomList({}), 0);
    ASSERT_TRUE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
    // The stack goes with the window's root, as at a logout.
    device.delegate().window->setRootViewController(std::make_shared<kit::ViewController>());
    // The test holds a reference of its own, so the room can be destroyed only after this reset.
    room.reset();
    EXPECT_FALSE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
}

TEST_F(ChatRoomTest, BackStopsThePollerAndLeavesOnce) {
    auto room = showRoom(roomList({}), 0);
    ASSERT_TRUE(device.ui().tap("backBtn"));
    EXPECT_FALSE(ZQChatRoomUpData::defaultZQUpDataChatRoom()->isPolling());
    // The disabled button keeps a second tap from popping the screen below as well.
    EXPECT_FALSE(room->backBtn->enabled);
    EXPECT_NE(device.topScreen(), room.get());
    const std::size_t before = fetches();
    device.advance(10);
    settle();
    EXPECT_EQ(fetches(), before);
}

}  // namespace
