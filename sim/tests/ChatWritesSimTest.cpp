#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPhone.h"

namespace {

std::string request(const std::string& id, const std::string& name, const std::string& state = "0") {
    return "<item><userId>" + id + "</userId><userName>" + name + "</userName><msg>hello</msg><state>" +
           state + "</state></item>";
}

const char* const firstAccept = "recentTable[0,0].acceptBtn button ";
const char* const accepted = "添加好友成功，赶快去聊两句吧！";

// The messages screen reached from the circles hub, on its friend requests pane: 李雷 (31) and Amy
// (33) ask to be friends; Amy's page opens from her row.
class ChatWritesSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        server().reply("phoneLogin",
                       FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
        server().reply("getVerifyFriendList",
                       FakeReply::xml("<rs>" + request("31", "李雷") + request("33", "Amy") + "</rs>"));
        server().reply("getAllInformationById",
                       FakeReply::xml("<rs><rt>0</rt><userId>33</userId><userName>Amy</userName>"
                                      "<isfollow>no</isfollow><isfriend>no</isfriend></rs>"));
        run(std::string(loginScript) + "tab 0\nwait 1\nrow tableView 1 1\nwait 1\ntap recieveBtn\nwait 1\n");
    }
    FakeServer& server() { return device.server(); }
};

struct AcceptCase {
    const char* name;
    FakeReply reply;
    const char* toast;
    // The answer never comes: the phone's time-out ends the wait.
    bool timesOut = false;
};

class HeldAcceptSimTest : public ChatWritesSimTest, public ::testing::WithParamInterface<AcceptCase> {};

// Amy's 接 受 tapped, then her page opened before the answer: the answer is told over the page,
// which shows what the server did, and back on the messages screen so do her row and the friends.
TEST_P(HeldAcceptSimTest, TheAnswerIsToldOverThePageAndEveryScreenShowsIt) {
    const AcceptCase& accept = GetParam();
    const std::string amysAccept = "recentTable[0,1].acceptBtn button ";
    server().reply("acceptFriend", accept.reply);
    const std::string held = run("net hold acceptFriend\ntap recentTable[0,1].acceptBtn\nwait 0\nscreen\n");
    ASSERT_TRUE(server().waitForCommands("acceptFriend", 1, Device::ioBoundSeconds));
    EXPECT_TRUE(shows(held, amysAccept + "\"接 受\" picture \"Draw1Down\" [disabled]")) << held;

    const bool ok = std::string(accept.toast) == accepted;
    if (ok) {
        server().reply("getVerifyFriendList",
                       FakeReply::xml("<rs>" + request("31", "李雷") + request("33", "Amy", "1") + "</rs>"));
        server().reply("getFriendList", FakeReply::xml("<rs><item><userId>33</userId><userName>Amy</userName>"
                                                       "</item></rs>"));
    }
    // A time-out is told once the phone gives up, 15 seconds after the tap; its answer is then dropped.
    const std::string overPage =
        run(std::string("row recentTable 1\nwait 1\n") +
            (accept.timesOut ? "wait 14.5\nscreen\nnet release acceptFriend\nwait 1\n"
                             : "net release acceptFriend\nwait 1\nscreen\n"));
    EXPECT_TRUE(shows(overPage, "screen PersonInfoViewController")) << overPage;
    EXPECT_TRUE(shows(overPage, "overlay \"" + std::string(accept.toast) + "\"")) << overPage;
    EXPECT_TRUE(shows(
        overPage, std::string("tableView[1,0].friendBtn button ") + (ok ? "\"删除好友\"" : "\"添加好友\"")))
        << overPage;
    EXPECT_EQ(shows(overPage, "tableView[1,0].chatBtn button \"聊天\""), ok) << overPage;

    const std::string back = run("back\nwait 1\nscreen\n");
    if (ok) {
        EXPECT_TRUE(shows(back, amysAccept + "\"已添加\" [ignores touches]")) << back;
        const std::string friends = run("tap friendBtn\nwait 1\nscreen\n");
        EXPECT_TRUE(shows(friends, "chatHomeTable[0,0].nameLabel label \"Amy\"")) << friends;
    } else {
        EXPECT_TRUE(shows(back, amysAccept + "\"接 受\" picture \"Draw1Down\"")) << back;
        run("tap recentTable[0,1].acceptBtn\nwait 1\n");
        EXPECT_TRUE(server().waitForCommands("acceptFriend", 2, Device::ioBoundSeconds));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HeldAcceptSimTest,
    ::testing::Values(AcceptCase{"Accepted", FakeReply::xml("<rs><rt>0</rt></rs>"), accepted},
                      AcceptCase{"Refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
                      AcceptCase{"NotXml", FakeReply::xml("Bad Gateway"), "网络不给力"},
                      AcceptCase{"TimedOut", FakeReply::xml("<rs><rt>0</rt></rs>"), "网络不给力", true}),
    [](const auto& info) { return std::string(info.param.name); });

// While an accept is in flight its row takes no taps, also once a switch of panes drew it again.
TEST_F(ChatWritesSimTest, ARowWhoseAcceptIsInFlightTakesNoTapsAfterASwitchOfPanes) {
    server().reply("acceptFriend", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run("net hold acceptFriend\ntap recentTable[0,0].acceptBtn\nwait 0\n");
    ASSERT_TRUE(server().waitForCommands("acceptFriend", 1, Device::ioBoundSeconds));
    const std::string redrawn = run("tap friendBtn\nwait 1\ntap recieveBtn\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(redrawn, firstAccept + std::string("\"接 受\" picture \"Draw1Down\" [disabled]")))
        << redrawn;
    EXPECT_TRUE(shows(redrawn, "recentTable[0,1].acceptBtn button \"接 受\" picture \"Draw1Down\""))
        << redrawn;
    run("net release acceptFriend\nwait 1\n");
    EXPECT_EQ(server().commands("acceptFriend").size(), 1u);
}

// A request's deletion refused while Amy's page covers the screen: told over the page, and the row
// is back when the user returns.
TEST_F(ChatWritesSimTest, ARequestDeletionRefusedBehindThePageBringsTheRowBack) {
    server().reply("delVerifyMsg", FakeReply::xml("<rs><rt>1</rt></rs>"));
    const std::string gone = run("net hold delVerifyMsg\nswipe recentTable 0\nwait 0\nscreen\n");
    ASSERT_TRUE(server().waitForCommands("delVerifyMsg", 1, Device::ioBoundSeconds));
    EXPECT_TRUE(shows(gone, "recentTable table \"1 rows\"")) << gone;
    const std::string overPage = run("row recentTable 0\nwait 1\nnet release delVerifyMsg\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(overPage, "screen PersonInfoViewController")) << overPage;
    EXPECT_TRUE(shows(overPage, "overlay \"删除失败\"")) << overPage;
    const std::string back = run("back\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(back, "recentTable[0,0].nameLabel label \"李雷\"")) << back;
    EXPECT_TRUE(shows(back, "recentTable[0,1].nameLabel label \"Amy\"")) << back;
}

// A follow and a friend request of Amy in flight: her page shows both buttons taking no taps until
// each is answered.
TEST_F(ChatWritesSimTest, ThePersonPagesButtonsTakeNoTapsWhileTheirWritesAreInFlight) {
    server().reply("addFollows", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().reply("addFriend", FakeReply::xml("<rs><rt>0</rt></rs>"));
    const std::string held =
        run("row recentTable 1\nwait 1\nnet hold addFollows\ntap tableView[1,0].focusBtn\nwait 0\n"
            "net hold addFriend\ntap tableView[1,0].friendBtn\nwait 0\nscreen\n");
    ASSERT_TRUE(server().waitForCommands("addFriend", 1, Device::ioBoundSeconds));
    EXPECT_TRUE(shows(held, "tableView[1,0].focusBtn button \"关注\" [disabled]")) << held;
    EXPECT_TRUE(shows(held, "tableView[1,0].friendBtn button \"添加好友\" [disabled]")) << held;
    const std::string answered = run("net release all\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(answered, "tableView[1,0].focusBtn button \"取消关注\"")) << answered;
    EXPECT_TRUE(shows(answered, "tableView[1,0].friendBtn button \"添加好友\"")) << answered;
    EXPECT_EQ(server().commands("addFollows").size(), 1u);
    EXPECT_EQ(server().commands("addFriend").size(), 1u);
}

// A follow or an unfollow the server had made already: the page shows Amy as the server holds her,
// so the next tap asks the other way.
TEST_F(ChatWritesSimTest, AFollowAnsweredAsAlreadyMadeShowsThePersonSo) {
    struct Already {
        const char* opType;
        const char* told;
        const char* button;
    };
    server().reply("addFollows", FakeReply::xml("<rs><rt>2</rt></rs>"));
    server().reply("delFollows", FakeReply::xml("<rs><rt>2</rt></rs>"));
    run("row recentTable 1\nwait 1\n");
    for (const Already& answer :
         {Already{"addFollows", "已关注过", "取消关注"}, Already{"delFollows", "已取消关注", "关注"}}) {
        const std::string shown = run("tap tableView[1,0].focusBtn\nwait 1\nscreen\n");
        EXPECT_EQ(server().commands(answer.opType).size(), 1u) << answer.opType;
        EXPECT_TRUE(shows(shown, std::string("overlay \"") + answer.told + "\"")) << shown;
        EXPECT_TRUE(shows(shown, std::string("tableView[1,0].focusBtn button \"") + answer.button + "\""))
            << shown;
    }
}

struct FriendshipCase {
    const char* name;
    const char* opType;
    // From the requests pane: the write of Amy's friendship sent, its answer held, and on to her
    // page.
    const char* sendThenOpenHerPage;
};

class HeldFriendshipSimTest : public ChatWritesSimTest,
                              public ::testing::WithParamInterface<FriendshipCase> {};

// Amy's request accepted or deleted on the messages screen, its answer held: her page offers no
// 添加好友 until the answer, which it then shows.
TEST_P(HeldFriendshipSimTest, HerPagesFriendButtonWaitsForIt) {
    const FriendshipCase& write = GetParam();
    server().reply(write.opType, FakeReply::xml("<rs><rt>1</rt></rs>"));
    server().reply("findFriend",
                   FakeReply::xml("<rs><item><userId>33</userId><userName>Amy</userName></item></rs>"));
    const std::string held =
        run(std::string("net hold ") + write.opType + "\n" + write.sendThenOpenHerPage + "screen\n");
    ASSERT_TRUE(server().waitForCommands(write.opType, 1, Device::ioBoundSeconds));
    EXPECT_TRUE(shows(held, "screen PersonInfoViewController")) << held;
    EXPECT_TRUE(shows(held, "tableView[1,0].friendBtn button \"添加好友\" [disabled]")) << held;
    EXPECT_TRUE(refusalOf("tap tableView[1,0].friendBtn").find("disabled") != std::string::npos);

    const std::string answered = run(std::string("net release ") + write.opType + "\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(answered, "tableView[1,0].friendBtn button \"添加好友\"")) << answered;
    EXPECT_TRUE(server().commands("addFriend").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, HeldFriendshipSimTest,
    ::testing::Values(FriendshipCase{"Accept", "acceptFriend",
                                     "tap recentTable[0,1].acceptBtn\nwait 0\nrow recentTable 1\nwait 1\n"},
                      // Her row goes with the deletion: her page is found by a search from the hub.
                      FriendshipCase{"RequestDeletion", "delVerifyMsg",
                                     "swipe recentTable 1\nwait 0\nback\nwait 1\nrow tableView 1 0\nwait 1\n"
                                     "row tableView 0\nwait 1\ntype lookTextField Amy\nwait 1\n"
                                     "row lookForTable 0\nwait 1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Amy's friend request sent from her page, its answer held: back on the messages screen her 接 受
// and her request's deletion take no taps until it is answered; 李雷's do.
TEST_F(ChatWritesSimTest, AFriendRequestHeldKeepsHerRequestFromBeingAnsweredMeanwhile) {
    server().reply("addFriend", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().reply("delVerifyMsg", FakeReply::xml("<rs><rt>0</rt></rs>"));
    const std::string held = run(
        "row recentTable 1\nwait 1\nnet hold addFriend\ntap tableView[1,0].friendBtn\nwait 0\nback\nwait 1\n"
        "screen\n");
    ASSERT_TRUE(server().waitForCommands("addFriend", 1, Device::ioBoundSeconds));
    EXPECT_TRUE(shows(held, "recentTable[0,1].acceptBtn button \"接 受\" picture \"Draw1Down\" [disabled]"))
        << held;
    EXPECT_TRUE(shows(held, firstAccept + std::string("\"接 受\" picture \"Draw1Down\""))) << held;
    EXPECT_FALSE(refusalOf("swipe recentTable 1").empty());

    const std::string answered = run("net release addFriend\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(answered, "recentTable[0,1].acceptBtn button \"接 受\" picture \"Draw1Down\""))
        << answered;
    run("swipe recentTable 1\nwait 1\n");
    EXPECT_TRUE(server().waitForCommands("delVerifyMsg", 1, Device::ioBoundSeconds));
    EXPECT_TRUE(server().commands("acceptFriend").empty());
}

// A friendship ended on the friend's page opened from the friends pane: back on the messages
// screen, the friends are fetched again and she is gone.
TEST_F(ChatWritesSimTest, AFriendEndedOnHerPageLeavesTheFriendsPane) {
    server().reply("getFriendList",
                   FakeReply::xml("<rs><item><userId>33</userId><userName>Amy</userName></item></rs>"));
    server().reply("getAllInformationById",
                   FakeReply::xml("<rs><rt>0</rt><userId>33</userId><userName>Amy</userName>"
                                  "<isfollow>no</isfollow><isfriend>yes</isfriend></rs>"));
    server().reply("delFriend", FakeReply::xml("<rs><rt>0</rt></rs>"));
    const std::string friends = run("tap friendBtn\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(friends, "chatHomeTable[0,0].nameLabel label \"Amy\"")) << friends;
    run("row chatHomeTable 0\nwait 1\ntap tableView[1,0].friendBtn\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands("delFriend", 1, Device::ioBoundSeconds));
    server().reply("getFriendList", FakeReply::xml("<rs></rs>"));
    const std::string back = run("back\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(back, "chatHomeTable table \"0 rows\"")) << back;
}

struct TextsCase {
    const char* name;
    // From the tab frame to the chat.
    const char* road;
    // Back in the chat from the screen its back button leads to.
    const char* reopen;
    const char* opType;
    const char* textField;
};

class UnsentTextsSimTest : public ::testing::TestWithParam<TextsCase>, protected ScriptedPhone {
  protected:
    FakeServer& server() { return device.server(); }
    // Logged in with a friend 李雷 and a circle 晨跑者俱乐部, on the chat the road leads to.
    void openChat(const TextsCase& chat) {
        const char* circle =
            "<rt>0</rt><socId>3101</socId><socName>晨跑者俱乐部</socName><regUserId>1001</regUserId>"
            "<state>0</state>";
        server().reply("phoneLogin",
                       FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
        server().reply(
            "getMessageSession",
            FakeReply::xml("<rs><item><userId>5</userId><userName>李雷</userName><message>在吗</message>"
                           "<regTime>10:20</regTime><isRead>0</isRead></item></rs>"));
        server().reply("getIosMsgList", FakeReply::xml("<rs></rs>"));
        server().reply("findMySocs",
                       FakeReply::xml(std::string("<rs><soc><item>") + circle + "</item></soc></rs>"));
        server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + circle + "</rs>"));
        server().reply("findChatSociatyList", FakeReply::xml("<rs></rs>"));
        server().reply(chat.opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
        run(std::string(loginScript) + chat.road);
    }
};

// Two texts whose sends time out come back one at a time in the order written, ahead of what was
// being typed, and go out again each as it was.
TEST_P(UnsentTextsSimTest, TwoFailedTextsComeBackInTheOrderWritten) {
    const TextsCase& chat = GetParam();
    openChat(chat);

    // A hold keeps the answer of the next request of its kind: one for each text.
    const std::string hold = std::string("net hold ") + chat.opType + "\n";
    run(hold + "type inputText 第一条\ntap senderButton\nwait 0\n" + hold +
        "type inputText 第二条\ntap senderButton\nwait 0\ntype inputText 第三\n");
    ASSERT_TRUE(server().waitForCommands(chat.opType, 2, Device::ioBoundSeconds));
    const std::string toldAt = run("wait 15.5\nscreen\n");
    EXPECT_TRUE(shows(toldAt, "overlay \"网络不给力\"")) << toldAt;
    run(std::string("net release ") + chat.opType + "\nwait 1\n");
    EXPECT_EQ(barAcrossSends(2),
              (std::vector<std::string>{"inputText textview \"第一条\"", "inputText textview \"第二条\"",
                                        "inputText textview \"第三\""}));
    ASSERT_TRUE(server().waitForCommands(chat.opType, 4, Device::ioBoundSeconds));
    EXPECT_EQ(server().fieldValues(chat.opType, chat.textField),
              (std::vector<std::string>{"第一条", "第二条", "第一条", "第二条"}));
}

// A text whose send times out after the user left the chat waits for the chat to be opened again,
// then goes out as it was.
TEST_P(UnsentTextsSimTest, ATextFailingAfterTheChatWasLeftIsInItsBarWhenOpenedAgain) {
    const TextsCase& chat = GetParam();
    openChat(chat);
    run(std::string("net hold ") + chat.opType + "\ntype inputText 早上好\ntap senderButton\nwait 0\n");
    ASSERT_TRUE(server().waitForCommands(chat.opType, 1, Device::ioBoundSeconds));
    const std::string left = run("back\nwait 16\nscreen\n");
    EXPECT_TRUE(shows(left, "overlay \"网络不给力\"")) << left;
    run(std::string("net release ") + chat.opType + "\nwait 1\n" + chat.reopen);
    ASSERT_EQ(bar(), "inputText textview \"早上好\"");
    run("tap senderButton\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands(chat.opType, 2, Device::ioBoundSeconds));
    EXPECT_EQ(server().fieldValues(chat.opType, chat.textField),
              (std::vector<std::string>{"早上好", "早上好"}));
}

INSTANTIATE_TEST_SUITE_P(
    Chats, UnsentTextsSimTest,
    ::testing::Values(TextsCase{"FriendChat",
                                "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n",
                                "row recentTable 0\nwait 1\n", "addMessage", "msgText"},
                      TextsCase{"Room",
                                "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\n"
                                "row tableView 4\nwait 1\n",
                                "row tableView 4\nwait 1\n", "sendChatSociaty", "msg"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    // What the network holds until the user has left the chat: `upload` or `addMessage`.
    const char* held;
    FakeReply upload;
    FakeReply command;
    // Told over the messages screen; none when the picture went out.
    const char* toast;
};

class ChatPictureSimTest : public ::testing::TestWithParam<PictureCase>, protected ScriptedPhone {};

// A picture sent, the chat left before the answer: the picture still goes out, or its failure is
// told over the messages screen the user is back on.
TEST_P(ChatPictureSimTest, AnAnswerAfterLeavingTheChatStillCounts) {
    const PictureCase& picture = GetParam();
    answerAsTheCannedServer();
    FakeServer& server = device.server();
    server.replyToUploads(picture.upload);
    server.reply("addMessage", picture.command);
    run(std::string(loginScript) + "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n" +
        "net hold " + picture.held + "\ntap picBtn\ntap 从相册中选取\npick 1\nwait 0\n");
    ASSERT_TRUE(server.waitForUploads(1, Device::ioBoundSeconds));
    if (std::string(picture.held) == "addMessage") {
        ASSERT_TRUE(server.waitForCommands("addMessage", 1, Device::ioBoundSeconds));
    }
    const std::string back =
        run(std::string("back\nwait 1\nnet release ") + picture.held + "\nwait 0.5\nscreen\n");
    EXPECT_TRUE(shows(back, "screen ChatHomeViewController")) << back;
    if (picture.toast) {
        EXPECT_TRUE(shows(back, "overlay \"" + std::string(picture.toast) + "\"")) << back;
    } else {
        ASSERT_TRUE(server.waitForCommands("addMessage", 1, Device::ioBoundSeconds));
        EXPECT_EQ(server.commands("addMessage").front().field("msgPic"), "p1.jpg");
        EXPECT_EQ(back.find("overlay"), std::string::npos) << back;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChatPictureSimTest,
    ::testing::Values(PictureCase{"UploadAccepted", "upload",
                                  FakeReply::xml("<rs><rt>0</rt><fileNames>p1.jpg</fileNames></rs>"),
                                  FakeReply::xml("<rs><rt>0</rt></rs>"), nullptr},
                      PictureCase{"UploadRefused", "upload", FakeReply::xml("<rs><rt>1</rt></rs>"),
                                  FakeReply::xml("<rs><rt>0</rt></rs>"), "系统忙"},
                      PictureCase{"CommandRefused", "addMessage",
                                  FakeReply::xml("<rs><rt>0</rt><fileNames>p1.jpg</fileNames></rs>"),
                                  FakeReply::xml("<rs><rt>1</rt></rs>"), "上传失败"},
                      PictureCase{"CommandLost", "addMessage",
                                  FakeReply::xml("<rs><rt>0</rt><fileNames>p1.jpg</fileNames></rs>"),
                                  FakeReply::close(), "网络不给力"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
