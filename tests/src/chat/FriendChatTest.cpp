/*
 * Follows a chat between user u1 and a friend through a fake server: opening it, paging back,
 * sending text and pictures, taking pushes and opening a person from a head. The server's pages
 * come newest first, while the table runs from oldest to newest and gives each message two rows, a
 * time row and then the message. A page of 24 messages therefore adds 48 rows, and message rows
 * sit at odd indices. pageSize holds the number of the last page that arrived, so the next pull
 * asks for the one after it. Tests that expect nothing to happen settle first and then check.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chat/ChatPushRole.h"
#include "kit/services/ImagePickerController.h"
#include "kit/services/PhotoBrowser.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "tests/src/chat/ChatFixture.h"
#include "tests/support/PlaceholderViewController.h"
#include "ui/RegisteredScreen.h"

namespace {

class FriendChatTest : public ChatTest {
  protected:
    // A page of `count` messages, newest first, alternating between the friend and the user.
    static std::string numberedPage(int first, int count) {
        // The loop counts down because pages arrive newest first: numberedPage(25, 24) lists m48
        // down to m25. Odd numbers come from the friend. The minute 10 + n % 50 stays between 10
        // and 59, so it has two digits for any n.
        std::vector<std::string> items;
        for (int n = first + count - 1; n >= first; --n) {
            items.push_back(item(n % 2 ? friendId : userId, "m" + std::to_string(n),
                                 "2016-05-02 10:" + std::to_string(10 + n % 50) + ":00"));
        }
        return page(items);
    }
    void pullDown(ChatViewController& chat) {
        chat.chatTableView->drag({0, -70});
        // Advancing by 0 lets work that is due now run without moving the clock.
        device.advance(0);
    }
};

TEST_F(FriendChatTest, OpeningAsksOnceForTheNewestPageOf24) {
    openChat(page({}));
    // Without settling, a second request sent a little later would be missed by the count.
    settle();
    const auto sent = device.server().commands("getIosMsgList");
    ASSERT_EQ(sent.size(), 1u);
    // The whole text is compared, so the order of the fields is fixed along with their values.
    EXPECT_EQ(
        sent[0].raw,
        "<request><opType>getIosMsgList</opType><userId>u1</userId><friendId>u2</friendId><page>1</page>"
        "<size>24</size></request>");
}

TEST_F(FriendChatTest, ShowsANewestFirstPageOldestAtTheTopWithTheEndInView) {
    auto chat = openChat(
        page({item(friendId, "third", "2016-05-02 10:12:00"), item(userId, "second", "2016-05-02 10:11:00"),
              item(friendId, "first", "2016-05-02 10:11:30")}));
    waitFor([&] { return chat->chatMessageArray.size() == 6; });
    // The rows are the reply reversed and not sorted by time: "first" is stamped 30 seconds later
    // than "second" but stays above it. The time row of "second" is empty, its minute being that
    // of the message above, yet it still takes a place.
    EXPECT_EQ(rowTexts(*chat), (std::vector<std::string>{"2016-05-02 10:11:30", "first", "", "second",
                                                         "2016-05-02 10:12:00", "third"}));
    EXPECT_EQ(device.ui().text("tileLabel"), "阿宝");
    ASSERT_EQ(chat->personInfoArray.size(), 3u);
    EXPECT_EQ(chat->personInfoArray.front()->userMsg.text(), "first");
    auto& table = *chat->chatTableView;
    EXPECT_EQ(table.totalRows(), 6);
    // The largest scroll position the content allows, or 0 when all rows fit, so equality means
    // that the last row is in view.
    const double lowest = std::max(0.0, table.contentSize.height - table.frame().height());
    EXPECT_EQ(table.contentOffset().y, lowest);
}

TEST_F(FriendChatTest, PullDownsAskForTheNextPagesWhateverTheyHeld) {
    auto chat = openChat(page({}));
    for (int expected = 2; expected <= 4; ++expected) {
        pullDown(*chat);
        waitForCommands("getIosMsgList", static_cast<std::size_t>(expected));
        EXPECT_EQ(device.server().commands("getIosMsgList").back().field("page"), std::to_string(expected));
        // The next pull waits until the current load has ended, so each pull is answered by a
        // request of its own.
        waitFor([&] { return !chat->reloading(); });
    }
    EXPECT_EQ(chat->headerView->state(), RefreshTableView::State::Normal);
    EXPECT_FALSE(chat->reloading());
}

TEST_F(FriendChatTest, AnOlderPageLandsAboveWithRow24InTheMiddle) {
    auto chat = openChat(numberedPage(25, 24));
    waitFor([&] { return chat->chatMessageArray.size() == 48; });
    device.server().reply("getIosMsgList", FakeReply::xml(numberedPage(1, 24)));
    pullDown(*chat);
    waitFor([&] { return chat->chatMessageArray.size() == 96; });
    // Twenty-four older messages put 48 rows on top, so m1 has rows 0 and 1 and m48 has rows 94
    // and 95.
    EXPECT_EQ(chat->chatMessageArray.at(1).record->userMsg.text(), "m1");
    EXPECT_EQ(chat->chatMessageArray.at(95).record->userMsg.text(), "m48");
    auto& table = *chat->chatTableView;
    const kit::Rect row24 = table.rectForRowAtIndexPath({0, 24});
    // Row 24 is the time row of m13, halfway into the older page just added. The scroll position
    // plus half the table's height must meet the middle of that row.
    EXPECT_DOUBLE_EQ(table.contentOffset().y + table.frame().height() / 2, row24.midY());
}

// Stands between a table and its data source and counts the table's reloads: each asks once for
// the sections.
class ReloadCount : public kit::TableViewDataSource {
  public:
    // The real source is held weakly and locked on each call, so it has to outlive the table's use
    // of this counter.
    explicit ReloadCount(std::weak_ptr<kit::TableViewDataSource> source) : source_(std::move(source)) {}
    int numberOfSectionsInTableView(kit::TableView& table) override {
        // Only this call is counted. The other two are made many times in one reload and are
        // passed straight on.
        ++reloads;
        return source_.lock()->numberOfSectionsInTableView(table);
    }
    int numberOfRowsInSection(kit::TableView& table, int section) override {
        return source_.lock()->numberOfRowsInSection(table, section);
    }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath at) override {
        return source_.lock()->cellForRowAtIndexPath(table, at);
    }

    int reloads = 0;

  private:
    std::weak_ptr<kit::TableViewDataSource> source_;
};

// A page's rows are put in place together: reloading the table once per message would cost with
// the square of the page's length.
TEST_F(FriendChatTest, AnOlderPageReloadsTheTableOnce) {
    auto chat = openChat(numberedPage(25, 24));
    waitFor([&] { return chat->chatMessageArray.size() == 48; });
    // The counter goes in after the first page is shown, so the reloads of opening the chat are
    // left out.
    auto count = std::make_shared<ReloadCount>(chat->chatTableView->dataSource);
    chat->chatTableView->dataSource = count;
    device.server().reply("getIosMsgList", FakeReply::xml(numberedPage(1, 24)));
    pullDown(*chat);
    waitFor([&] { return chat->chatMessageArray.size() == 96; });
    // A further reload could still be pending when the rows are complete, so the count is read
    // only after settling.
    settle();
    EXPECT_EQ(count->reloads, 1);
}

TEST_F(FriendChatTest, ASentTextGoesEscapedAndTheNewestPageIsFetchedAgain) {
    auto chat = openChat(page({item(friendId, "hi", "2016-05-02 10:11:00")}));
    waitFor([&] { return chat->chatMessageArray.size() == 2; });
    device.server().reply("addMessage", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // The reply carries the text escaped, and the row must show it as it was typed. Escaping twice
    // on sending or not unescaping on arrival would show up here.
    device.server().reply("getIosMsgList",
                          FakeReply::xml(page({item(userId, "a&amp;b&lt;c&gt;", "2016-05-02 10:12:00"),
                                               item(friendId, "hi", "2016-05-02 10:11:00")})));
    ASSERT_TRUE(device.ui().type("inputText", "a&b<c>"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    // The field is cleared at once, before the server has answered. The tests of failed sends
    // check that the text comes back.
    EXPECT_EQ(chat->inputBar->inputText->text(), "");
    waitForCommands("addMessage", 1);
    const auto sent = device.server().commands("addMessage");
    EXPECT_EQ(sent[0].raw,
              "<request><opType>addMessage</opType><userId>u1</userId><friendId>u2</friendId>"
              "<msgText>a&amp;b&lt;c&gt;</msgText><msgPic></msgPic></request>");
    waitForCommands("getIosMsgList", 2);
    EXPECT_EQ(device.server().commands("getIosMsgList").back().field("page"), "1");
    // The fetched page replaces the old rows. Its two messages make 4 rows, where adding them to
    // the 2 already shown would make 6.
    waitFor([&] { return chat->chatMessageArray.size() == 4 && chat->pageSize == 1; });
    EXPECT_EQ(chat->chatMessageArray.at(3).record->userMsg.text(), "a&b<c>");
}

TEST_F(FriendChatTest, EmptyTextSendsNothingButBlanksAreSent) {
    auto chat = openChat(page({}));
    device.server().reply("addMessage", FakeReply::xml("<rs><rt>1</rt></rs>"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    // Tapping send with nothing typed puts the cursor in the field and sends no command.
    EXPECT_TRUE(chat->inputBar->inputText->isFirstResponder());
    settle();
    EXPECT_TRUE(device.server().commands("addMessage").empty());

    ASSERT_TRUE(device.ui().type("inputText", "   "));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForCommands("addMessage", 1);
    // Blanks go out untrimmed. Only a text of length zero counts as empty.
    EXPECT_EQ(device.server().commands("addMessage")[0].field("msgText"), "   ");
    // A refused send fetches nothing and gives the text back.
    waitFor([&] { return chat->inputBar->inputText->text() == "   "; });
    settle();
    // The one request is that of opening the chat, so the refused send has not fetched the page
    // again.
    EXPECT_EQ(device.server().commands("getIosMsgList").size(), 1u);
}

TEST_F(FriendChatTest, AFailedSendShowsTheToastAndKeepsTheListAndTheText) {
    auto chat = openChat(page({item(friendId, "hi", "2016-05-02 10:11:00")}));
    waitFor([&] { return chat->chatMessageArray.size() == 2; });
    device.server().reply("addMessage", FakeReply::close());
    ASSERT_TRUE(device.ui().type("inputText", "hello"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitFor([] { return !ZQShowMessage::toastTexts().empty(); });
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"网络不给力"});
    // Two rows are still the single message from opening: the unsent text must not appear in the
    // chat as if it had gone out.
    EXPECT_EQ(chat->chatMessageArray.size(), 2u);
    EXPECT_EQ(chat->inputBar->inputText->text(), "hello");
}

TEST_F(FriendChatTest, APageThatFailsHidesTheOverlayWithAToast) {
    // The failing reply has to be set before the push, because opening the chat sends the first
    // request. The friend's id is set before it too, as that request names the friend.
    device.server().reply("getIosMsgList", FakeReply::close());
    auto chat = std::make_shared<ChatViewController>();
    chat->info = std::make_shared<FriendInfo>();
    chat->info->c_userId = friendId;
    navigation().pushViewController(chat, true);
    waitFor([] { return !ZQShowMessage::toastTexts().empty(); });
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"网络不给力"});
    EXPECT_FALSE(chat->showLoad->loadImage()->isVisible());
    // The newest page is asked again by the next pull.
    EXPECT_EQ(chat->pageSize, 0);
}

struct MissedChatPageCase {
    const char* name;
    FakeReply miss;
    // Whether the network toast is expected. A refused page is silent in the chat, unlike in the
    // follow lists, where it reports a busy system.
    bool toast;
};

class FriendChatMissedPage : public FriendChatTest,
                             public ::testing::WithParamInterface<MissedChatPageCase> {};

TEST_P(FriendChatMissedPage, IsAskedAgainByTheNextPullAndTheRowsStay) {
    // The chat holds messages 49 to 72 first and then 25 to 48. The third page, with 1 to 24, is
    // the one that goes missing.
    auto chat = openChat(numberedPage(49, 24));
    waitFor([&] { return chat->chatMessageArray.size() == 48; });
    device.server().reply("getIosMsgList", FakeReply::xml(numberedPage(25, 24)));
    pullDown(*chat);
    waitFor([&] { return chat->chatMessageArray.size() == 96; });

    device.server().reply("getIosMsgList", GetParam().miss);
    pullDown(*chat);
    waitForCommands("getIosMsgList", 3);
    // Only the clock ends a stalled request; closed and refused ones end by themselves.
    if (GetParam().miss.kind == FakeReply::Kind::stall) {
        device.advance(UseUrlConnect::defaultRequestTime);
    }
    // After the miss pageSize must read 2, the last page that arrived, or the next pull would ask
    // for page 4 and leave a gap in the history.
    waitFor([&] { return chat->showLoad->loadImage()->hidden && chat->pageSize == 2; });
    EXPECT_EQ(toastShown("网络不给力"), GetParam().toast);
    EXPECT_EQ(chat->chatMessageArray.size(), 96u);

    device.server().reply("getIosMsgList", FakeReply::xml(numberedPage(1, 24)));
    pullDown(*chat);
    waitForCommands("getIosMsgList", 4);
    const auto asked = device.server().commands("getIosMsgList");
    EXPECT_EQ(asked.at(2).field("page"), "3");
    EXPECT_EQ(asked.at(3).field("page"), "3");
    // Three pages of 24 messages with two rows each make 144 rows, with m1 at the top.
    waitFor([&] { return chat->chatMessageArray.size() == 144; });
    EXPECT_EQ(chat->chatMessageArray.at(1).record->userMsg.text(), "m1");
}

INSTANTIATE_TEST_SUITE_P(Replies, FriendChatMissedPage,
                         ::testing::Values(MissedChatPageCase{"Failed", FakeReply::close(), true},
                                           MissedChatPageCase{"TimedOut", FakeReply::stall(), true},
                                           MissedChatPageCase{"Refused",
                                                              FakeReply::xml("<rs><rt>1</rt></rs>"), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendChatTest, OnlyAPushFromThisFriendReloadsTheNewestPage) {
    auto chat = openChat(page({}));
    // An open chat is registered as the screen that takes chat pushes, and leaving it must clear
    // the entry, as the end of this test checks.
    ASSERT_EQ(RegisteredScreen<ChatPushRole>::shared().screen(), chat);
    const auto push = [&](const std::string& sender) {
        device.deliverPush(kit::Value(kit::Value::Dictionary{{"type", 21}, {"userId", sender}}));
    };
    push("u9");
    // The push from u9 must change nothing, so the test settles before it counts and sends the
    // matching push afterwards.
    settle();
    EXPECT_EQ(device.server().commands("getIosMsgList").size(), 1u);
    push(friendId);
    waitForCommands("getIosMsgList", 2);
    EXPECT_EQ(device.server().commands("getIosMsgList").back().field("page"), "1");

    navigation().popViewControllerAnimated(false);
    EXPECT_FALSE(RegisteredScreen<ChatPushRole>::shared());
}

TEST_F(FriendChatTest, TheFriendsHeadOpensThePartnersPageAndTheUsersOwnHeadNothing) {
    // The hub has to be loaded before the head is tapped, because the person page opens through
    // it.
    loadHub();
    device.server().reply("getAllInformationById",
                          FakeReply::xml("<rs><rt>0</rt><userId>u2</userId><userName>阿宝</userName></rs>"));
    auto chat = openChat(
        page({item(userId, "mine", "2016-05-02 10:12:00"), item("u3", "theirs", "2016-05-02 10:11:00")}));
    waitFor([&] { return chat->chatMessageArray.size() == 4; });
    // The user's message is the newest and so has the last row, 3. Its head carries no recognizer,
    // which means that a tap on it cannot do anything.
    auto& own = *chat->chatMessageArray.at(3).rowView->view()->findByIdentifier("userHead");
    EXPECT_TRUE(own.gestureRecognizers().empty());
    auto& theirs = *chat->chatMessageArray.at(1).rowView->view()->findByIdentifier("userHead");
    ASSERT_EQ(theirs.gestureRecognizers().size(), 1u);
    theirs.gestureRecognizers()[0]->tap();
    EXPECT_TRUE(chat->showLoad->loadImage()->isVisible());
    // The message was sent by u3, yet the record asked for below is that of u2: the head leads to
    // the chat's partner, whatever sender the message names.
    waitFor([&] { return device.topScreenName() == "PersonInfoViewController"; });
    // The person road asks for the user's own record and the person's side by side.
    EXPECT_THAT(device.server().fieldValues("getAllInformationById", "friendId"),
                ::testing::Contains(friendId));
    EXPECT_FALSE(chat->showLoad->loadImage()->isVisible());
}

TEST_F(FriendChatTest, AHeadTappedBeforeLeavingOpensNoPageAndThePageAnswerNothing) {
    loadHub();
    auto chat = openChat(page({item("u3", "theirs", "2016-05-02 10:11:00")}));
    waitFor([&] { return chat->chatMessageArray.size() == 2; });
    // An older page and the friend's record are both still to come when the user goes back.
    device.server().reply("getIosMsgList", FakeReply::stall());
    device.server().reply("getAllInformationById", FakeReply::stall());
    pullDown(*chat);
    waitForCommands("getIosMsgList", 2);
    chat->tapHeadImage(0);
    waitFor([&] {
        auto asked = device.server().fieldValues("getAllInformationById", "friendId");
        return std::find(asked.begin(), asked.end(), friendId) != asked.end();
    });
    // A weak pointer watches the chat. Once the screen is popped and the test lets go of its own
    // pointer, only work still in flight could keep it alive.
    std::weak_ptr<ChatViewController> left = chat;
    // Kept only to compare addresses. The chat is gone by the time of the comparison, so this
    // pointer must not be followed.
    auto* before = device.topScreen();
    ASSERT_TRUE(device.ui().tap("backBtn"));
    chat.reset();
    EXPECT_TRUE(left.expired()) << "nothing in flight keeps the chat the user left";

    // The two late answers are chosen to leave a trace if they were heeded: the failed page would
    // show a toast and the good record would open the person page.
    device.server().reply("getIosMsgList", FakeReply::close());
    device.server().reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt><userId>u2</userId></rs>"));
    device.server().releaseStalled();
    Device::settle();
    EXPECT_NE(device.topScreenName(), "PersonInfoViewController");
    EXPECT_NE(device.topScreen(), before);
    EXPECT_FALSE(toastShown("网络不给力"));
}

class FriendChatRefusedPerson : public FriendChatTest, public ::testing::WithParamInterface<const char*> {};

// A record refused by rt 1 or naming no rt at all opens no page.
TEST_P(FriendChatRefusedPerson, OpensNoPage) {
    // With the hub loaded, the record alone decides, so a page that stays shut must be due to the
    // refusal.
    loadHub();
    device.server().reply("getAllInformationById", FakeReply::xml(GetParam()));
    auto chat = openChat(page({item("u3", "theirs", "2016-05-02 10:11:00")}));
    waitFor([&] { return chat->chatMessageArray.size() == 2; });
    chat->tapHeadImage(0);
    waitFor([&] { return !chat->showLoad->loadImage()->isVisible(); });
    EXPECT_EQ(device.topScreen(), chat.get());
}

INSTANTIATE_TEST_SUITE_P(Records, FriendChatRefusedPerson,
                         ::testing::Values("<rs><rt>1</rt></rs>", "<rs><userId>u3</userId></rs>"));

TEST_F(FriendChatTest, APickedPictureIsUploadedNamedAndShownAfterTheNewestPage) {
    auto chat = openChat(page({}));
    // The upload's answer names the stored file, and the message command then carries that name in
    // msgPic with an empty msgText. The picture itself does not travel in the message.
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>p1.jpg</fileNames></rs>"));
    device.server().reply("addMessage", FakeReply::xml("<rs><rt>0</rt><fileName>p1.jpg</fileName></rs>"));
    ASSERT_TRUE(device.ui().tap("picBtn"));
    // The choice on the sheet decides the picker's source; this one means choosing from the album.
    ASSERT_TRUE(device.ui().tap("从相册中选取"));
    auto* picker = dynamic_cast<kit::ImagePickerController*>(chat->presentedViewController().get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType, kit::ImagePickerController::SourceType::PhotoLibrary);
    EXPECT_FALSE(picker->allowsEditing);
    ASSERT_TRUE(picker->pick(kit::Image::solid({4, 4}, kit::Color::white())));
    EXPECT_EQ(chat->presentedViewController(), nullptr);
    EXPECT_FALSE(chat->picData.empty());
    // The loading image must stay up across the upload and the message command, and is checked to
    // be gone once the newest page has been asked for.
    EXPECT_TRUE(chat->showLoad->loadImage()->isVisible());
    waitForCommands("addMessage", 1);
    EXPECT_EQ(device.server().uploads().size(), 1u);
    EXPECT_EQ(
        device.server().commands("addMessage")[0].raw,
        "<request><opType>addMessage</opType><userId>u1</userId><friendId>u2</friendId><msgText></msgText>"
        "<msgPic>p1.jpg</msgPic></request>");
    waitForCommands("getIosMsgList", 2);
    EXPECT_FALSE(chat->showLoad->loadImage()->isVisible());
}

TEST_F(FriendChatTest, AFailedUploadSendsNoPictureCommand) {
    auto chat = openChat(page({}));
    device.server().replyToUploads(FakeReply::xml("<rs><rt>1</rt></rs>"));
    ASSERT_TRUE(device.ui().tap("picBtn"));
    // This entry takes a photo instead of choosing one, so the camera's way into the upload is
    // covered here as well.
    ASSERT_TRUE(device.ui().tap("拍照"));
    auto* picker = dynamic_cast<kit::ImagePickerController*>(chat->presentedViewController().get());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->pick(kit::Image::solid({4, 4}, kit::Color::white())));
    waitFor([&] { return !chat->showLoad->loadImage()->isVisible(); });
    // A refused upload is told as a busy system and ends the sending there, since there is no file
    // name to put in a message.
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"系统忙"});
    settle();
    EXPECT_TRUE(device.server().commands("addMessage").empty());
}

class FriendChatPictureNames : public FriendChatTest, public ::testing::WithParamInterface<const char*> {};

// An accepted upload that names no file, a blank one or two for the one picture: sending it would
// show a broken picture in the chat, so nothing is sent and the user is told.
TEST_P(FriendChatPictureNames, AnUploadWithoutOneNameSendsNoPictureCommand) {
    auto chat = openChat(page({}));
    device.server().replyToUploads(FakeReply::xml(GetParam()));
    ASSERT_TRUE(device.ui().tap("picBtn"));
    ASSERT_TRUE(device.ui().tap("从相册中选取"));
    auto* picker = dynamic_cast<kit::ImagePickerController*>(chat->presentedViewController().get());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->pick(kit::Image::solid({4, 4}, kit::Color::white())));
    // The upload must have reached the server before the loading image is watched. Otherwise a
    // hidden image might only mean that sending had not begun.
    ASSERT_TRUE(device.server().waitForUploads());
    waitFor([&] { return !chat->showLoad->loadImage()->isVisible(); });
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"上传失败"});
    settle();
    EXPECT_TRUE(device.server().commands("addMessage").empty());
}

// All four answers are accepted with rt 0, so the names alone decide. The list covers a missing
// element, an ideographic space, a plain space and two names joined by a comma.
INSTANTIATE_TEST_SUITE_P(Answers, FriendChatPictureNames,
                         ::testing::Values("<rs><rt>0</rt></rs>",
                                           "<rs><rt>0</rt><fileNames>\u3000</fileNames></rs>",
                                           "<rs><rt>0</rt><fileNames> </fileNames></rs>",
                                           "<rs><rt>0</rt><fileNames>p1.jpg,p2.jpg</fileNames></rs>"));

}  // namespace
