/*
 * Drives the chat home screen through taps, typing, pushes and scripted server replies, and checks
 * its panes: 0 for recent conversations, 1 for friends, 2 for friend requests. Panes 0 and 2 share
 * recentTable, while friends have chatHomeTable. A test scripts its replies first, opens the
 * screen, waits for the notifications that its lists were read, then compares rows, dots, toasts
 * and the commands sent. Stalled replies keep a request out until the test answers it, which is
 * how the states in between, and answers that come after the screen was covered or left, are
 * reached.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "chat/ChatHomePushRole.h"
#include "chat/ChatHomeViewController.h"
#include "chat/ChatViewController.h"
#include "chat/PersonInfoViewController.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Utf16.h"
#include "tests/src/chat/MessagesFixture.h"
#include "tests/support/UnusableCodeReply.h"
#include "ui/RegisteredScreen.h"

namespace {

using Sections = std::vector<std::vector<std::string>>;

// The values go into the XML unescaped. Sex defaults to "1", male, so only a test that looks at
// the sex image needs to pass it.
std::string friendItem(const char* id, const char* name, const char* sex = "1", const char* sign = "") {
    return MessagesFixture::item(std::string("<userId>") + id + "</userId><userName>" + name +
                                 "</userName><userHead></userHead><userSex>" + sex + "</userSex><userSign>" +
                                 sign + "</userSign>");
}

// An isRead of "1" makes the row show its mark and "0" hides it.
std::string sessionItem(const char* id, const char* name, const char* message, const char* isRead) {
    return MessagesFixture::item(std::string("<userId>") + id + "</userId><userName>" + name +
                                 "</userName><message>" + message +
                                 "</message><regTime>10:20</regTime><isRead>" + isRead + "</isRead>");
}

// State "0" is a request still to be accepted, "1" one already accepted.
std::string requestItem(const char* id, const char* name, const char* state) {
    return MessagesFixture::item(std::string("<userId>") + id + "</userId><userName>" + name +
                                 "</userName><msg>" + "hello</msg><state>" + state + "</state>");
}

class ChatHome : public MessagesFixture {
  protected:
    // Every list starts out empty and the red points name nothing new. A test scripts its own
    // reply for an operation over these before it opens the screen.
    void SetUp() override {
        MessagesFixture::SetUp();
        server().reply("getMessageSession", FakeReply::xml(reply("")));
        server().reply("getFriendList", FakeReply::xml(reply("")));
        server().reply("getVerifyFriendList", FakeReply::xml(reply("")));
        server().reply("getAllRedPoint", FakeReply::xml(reply("<rt>0</rt>")));
    }

    // The pane is set before the push, so the screen comes up on it. Nothing is waited for, so
    // this also serves tests whose replies stall or fail.
    ChatHomeViewController& open(std::int64_t pane) {
        auto screen = fromStoryboard<ChatHomeViewController>("ChatHomeViewController");
        screen->setPassFlag(pane);
        return push(screen);
    }
    // Open, with the pane's list and the recent conversations read.
    ChatHomeViewController& openRead(std::int64_t pane) {
        // Both observers are in place before the screen opens, so no notification can slip by.
        auto read = device.observe(pane == 1 ? "getFriendList" : "getRecieveList");
        auto recent = device.observe("getRecentChatList");
        ChatHomeViewController& screen = open(pane);
        // On pane 0 the recent conversations are the pane's own list, so the other observer is not
        // looked at.
        EXPECT_TRUE(waitFor([&] { return (pane == 0 || !read->empty()) && !recent->empty(); }));
        return screen;
    }
    // Observes before acting, so only a read that ends after the action counts. It gives false
    // when none comes in time, and the caller has to assert on that.
    bool readAgain(const char* notification, const std::function<void()>& action) {
        auto read = device.observe(notification);
        action();
        return waitFor([&] { return !read->empty(); });
    }
    static bool noContentShown(ChatHomeViewController& screen) {
        return !screen.showLoad->noContentImage()->hidden;
    }
};

TEST_F(ChatHome, OpenedOnFriendsAsksForItsListsAndShowsPinyinSections) {
    // The friends' reply is held back so that the recent one is sure to come first.
    server().reply("getFriendList", FakeReply::stall());
    auto recentRead = device.observe("getRecentChatList");
    ChatHomeViewController& screen = open(1);
    ASSERT_TRUE(waitFor([&] { return !recentRead->empty(); }));
    // The recent reply came first: the friends pane stays covered while its own list is out.
    EXPECT_FALSE(screen.showLoad->loadImage()->hidden);
    // The two lists are asked side by side: the friends' may reach the server second.
    ASSERT_TRUE(server().waitForCommands("getFriendList"));
    EXPECT_EQ(lastCommand("getFriendList").fields, (Fields{{"userId", "12"}, {"type", "1"}}));
    EXPECT_EQ(lastCommand("getMessageSession").fields, (Fields{{"userId", "12"}}));
    ASSERT_TRUE(server().waitForCommands("getAllRedPoint"));
    EXPECT_EQ(lastCommand("getAllRedPoint").fields, (Fields{{"userId", "12"}}));
    // The requests are not fetched for a screen opened on friends.
    EXPECT_EQ(sent("getVerifyFriendList"), 0u);

    // The held request is answered with the reply scripted at the time of release, so the list has
    // to be set before releaseStalled.
    server().reply("getFriendList",
                   FakeReply::xml(reply(friendItem("1", "Ann", "0", "跑步") + friendItem("2", "3D") +
                                        friendItem("3", "张三") + friendItem("4", "阿宝"))));
    auto read = device.observe("getFriendList");
    server().releaseStalled();
    ASSERT_TRUE(waitFor([&] { return !read->empty(); }));
    EXPECT_TRUE(screen.showLoad->loadImage()->hidden);
    EXPECT_FALSE(noContentShown(screen));
    kit::TableView& table = *screen.chatHomeTable;
    // "3D" begins with no letter and falls under "#", ahead of the letters. Chinese names sort by
    // pinyin: 阿宝 comes under A before Ann, and 张三 under Z.
    EXPECT_EQ(shownNames(table), (Sections{{"3D"}, {"阿宝", "Ann"}, {"张三"}}));
    EXPECT_EQ(screen.lists.sectionHeadsKeys, (std::vector<std::string>{"#", "A", "Z"}));
    auto header = table.headerViewForSection(1);
    ASSERT_TRUE(header);
    EXPECT_EQ(dynamic_cast<kit::Label*>(header->findByIdentifier("sectionTitle"))->text(), "  A");
    // inRow takes the row before the section, so this is row 1 of section 1: Ann, sent with sex
    // "0" and a sign. 阿宝 in the row above has the default sex.
    EXPECT_EQ(inRow(table, 1, "detailLabel", 1)->text(), "跑步");
    EXPECT_EQ(inRow<kit::ImageView>(table, 1, "sexImage", 1)->displayText(), "female");
    EXPECT_EQ(inRow<kit::ImageView>(table, 0, "sexImage", 1)->displayText(), "male");
    // A separator on top of each section's first row only.
    EXPECT_TRUE(inRow<kit::ImageView>(table, 0, "lineTop", 1));
    EXPECT_FALSE(inRow<kit::ImageView>(table, 1, "lineTop", 1));
}

// The dots expected right after opening. The pane on show lights no dot of its own, as its news is
// already in view.
struct DotCase {
    std::int64_t pane;
    bool recentDot;
    bool requestsDot;
};

class ChatHomeDots : public ChatHome, public ::testing::WithParamInterface<DotCase> {};

TEST_P(ChatHomeDots, RedPointsLightTheDotsOfHiddenPanesAndTheirButtonsPutThemOut) {
    // All three counts are above zero, so the pane the screen opens on is the only thing that
    // keeps a dot dark.
    server().reply("getAllRedPoint",
                   FakeReply::xml(reply("<rt>0</rt><hasFriendVerify>1</hasFriendVerify>"
                                        "<hasNewMsg>3</hasNewMsg><hasNewFriend>2</hasNewFriend>")));
    auto read = device.observe("parserChatAllPoint");
    ChatHomeViewController& screen = open(GetParam().pane);
    ASSERT_TRUE(waitFor([&] { return !read->empty(); }));
    EXPECT_EQ(!screen.recentHint->hidden, GetParam().recentDot);
    EXPECT_EQ(!screen.receiveHint->hidden, GetParam().requestsDot);

    // This has to succeed for pane 0 too: the button of the pane the screen opened on still takes
    // a first tap.
    ASSERT_TRUE(ui().tap("recentBtn"));
    EXPECT_TRUE(screen.recentHint->hidden);
    // Each button puts out only its own dot, so the requests' dot is still as it was at opening.
    EXPECT_EQ(!screen.receiveHint->hidden, GetParam().requestsDot);
    ASSERT_TRUE(ui().tap("recieveBtn"));
    EXPECT_TRUE(screen.receiveHint->hidden);
    // The chosen pane's button takes no second tap.
    EXPECT_FALSE(ui().tap("recieveBtn"));
}

INSTANTIATE_TEST_SUITE_P(Panes, ChatHomeDots,
                         ::testing::Values(DotCase{0, false, true}, DotCase{1, true, true},
                                           DotCase{2, true, false}));

TEST_F(ChatHome, RedPointsOfNothingNewLightNoDot) {
    // A "0", an empty element and a missing one all count as nothing new.
    server().reply("getAllRedPoint",
                   FakeReply::xml(reply("<hasFriendVerify>0</hasFriendVerify><hasNewMsg></hasNewMsg>")));
    auto read = device.observe("parserChatAllPoint");
    ChatHomeViewController& screen = open(1);
    ASSERT_TRUE(waitFor([&] { return !read->empty(); }));
    EXPECT_TRUE(screen.recentHint->hidden);
    EXPECT_TRUE(screen.receiveHint->hidden);
}

TEST_F(ChatHome, OpeningAConversationClearsItsMarkAndHandsTheFriendToTheChat) {
    server().reply("getMessageSession", FakeReply::xml(reply(sessionItem("31", "李雷", "在吗", "1") +
                                                             sessionItem("32", "Amy", "好的", "0"))));
    ChatHomeViewController& screen = openRead(0);
    kit::TableView& table = *screen.recentTable;
    // Both conversations sit in one section, in the order the server sent them.
    EXPECT_EQ(shownNames(table), (Sections{{"李雷", "Amy"}}));
    EXPECT_EQ(inRow(table, 0, "detailLabel")->text(), "在吗");
    EXPECT_EQ(inRow(table, 0, "timeLabel")->text(), "10:20");
    EXPECT_FALSE(inRow<kit::ImageView>(table, 0, "readHint")->hidden);
    EXPECT_TRUE(inRow<kit::ImageView>(table, 1, "readHint")->hidden);
    // The visible screen holds the chat home role, under which a shared lookup finds it.
    EXPECT_EQ(RegisteredScreen<ChatHomePushRole>::shared().screen().get(), &screen);

    ASSERT_TRUE(ui().selectRow("recentTable", 0));
    auto* chat = dynamic_cast<ChatViewController*>(device.topScreen());
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(chat->info);
    EXPECT_EQ(chat->info->c_userId.text(), "31");
    // Opening the conversation changes the mark in the local record from "1" to "0" and redraws
    // the row, without asking the server.
    EXPECT_EQ(screen.lists.recentArray.front()->c_isRead.text(), "0");
    EXPECT_TRUE(inRow<kit::ImageView>(table, 0, "readHint")->hidden);
    // Covered, the screen is no longer the delegate's chat home.
    EXPECT_FALSE(RegisteredScreen<ChatHomePushRole>::shared());

    // Coming back asks again, and the server's mark shows again.
    ASSERT_TRUE(readAgain("getRecentChatList", [&] { navigation->popViewControllerAnimated(false); }));
    EXPECT_FALSE(inRow<kit::ImageView>(table, 0, "readHint")->hidden);
    EXPECT_EQ(RegisteredScreen<ChatHomePushRole>::shared().screen().get(), &screen);
    // One request came from opening the screen and one from coming back; the visit to the chat
    // itself sent none.
    EXPECT_EQ(sent("getMessageSession"), 2u);
}

TEST_F(ChatHome, SearchListsFriendsWhoseNamesContainTheTextInPinyinOrder) {
    server().reply("getFriendList", FakeReply::xml(reply(friendItem("1", "Alice") + friendItem("2", "Bob") +
                                                         friendItem("3", "Ålex") + friendItem("4", "alina") +
                                                         friendItem("5", "张三"))));
    ChatHomeViewController& screen = openRead(1);
    kit::TableView& table = *screen.chatHomeTable;
    // The match ignores case and accents, so "AL" finds Alice, alina and Ålex. "Ale" sorts before
    // "Ali", which puts Ålex first.
    ASSERT_TRUE(ui().type("searchField", "AL"));
    EXPECT_TRUE(screen.searchBool);
    EXPECT_EQ(shownNames(table), (Sections{{"Ålex", "Alice", "alina"}}));
    // The search goes through the friends already read and sends no request.
    EXPECT_EQ(sent("getFriendList"), 1u);

    // Blanks only show the sections again.
    ASSERT_TRUE(ui().deleteBackward("searchField", 2));
    ASSERT_TRUE(ui().type("searchField", "  "));
    EXPECT_FALSE(screen.searchBool);
    // Without a search Ålex stands in a section ahead of Alice's, although the search takes its
    // first letter for an A.
    EXPECT_EQ(shownNames(table), (Sections{{"Ålex"}, {"Alice", "alina"}, {"Bob"}, {"张三"}}));

    ASSERT_TRUE(ui().tap("searchClearBtn"));
    EXPECT_EQ(screen.searchField->text(), "");
    // The field holds at most 50 characters, so a paste of 60 is cut to its first 50.
    ASSERT_TRUE(ui().paste("searchField", std::string(60, 'x')));
    EXPECT_EQ(screen.searchField->text(), std::string(50, 'x'));
}

TEST_F(ChatHome, NarrowedResultsShowOnlyTheirRowsAndTheFieldKeepsTheKeyboard) {
    server().reply("getFriendList", FakeReply::xml(reply(friendItem("1", "Tom") + friendItem("2", "Tim") +
                                                         friendItem("3", "Bob"))));
    ChatHomeViewController& screen = openRead(1);
    // Typed in two steps, so the result narrows from Tom and Tim to Tom alone. Tim's row, drawn
    // after the first letter, must not linger.
    ASSERT_TRUE(ui().type("searchField", "T"));
    ASSERT_TRUE(ui().type("searchField", "o"));

    // Every name the screen lists belongs to a row of the one result.
    std::vector<std::string> names;
    std::istringstream shown(ui().describeScreen());
    for (std::string line; std::getline(shown, line);) {
        if (line.find("nameLabel") != std::string::npos) {
            names.push_back(line);
        }
    }
    // A leftover cell would add a second nameLabel line here, even if the table's own row count
    // were right.
    EXPECT_EQ(names, std::vector<std::string>{"chatHomeTable[0,0].nameLabel label \"Tom\""});
    // Reloading the table on each letter must not end the editing, or the user would have to tap
    // the field again.
    EXPECT_TRUE(screen.searchField->isFirstResponder());
}

TEST_F(ChatHome, SearchModeStartsWithEditingButTheSectionsStayUntilTheTextChanges) {
    server().reply("getFriendList", FakeReply::xml(reply(friendItem("1", "Alice") + friendItem("2", "Bob"))));
    server().reply("getAllInformationById", FakeReply::xml(reply("<rt>0</rt><userId>2</userId>")));
    ChatHomeViewController& screen = openRead(1);
    ASSERT_TRUE(ui().tap("searchField"));
    // The search mode is on while the field is still empty and the table still shows its sections.
    EXPECT_TRUE(screen.searchBool);
    // The row drawn in the sections is the one opened.
    ASSERT_TRUE(ui().selectRow("chatHomeTable", 0, 1));
    ASSERT_TRUE(awaitPersonRecord("2"));
    ASSERT_TRUE(waitFor([&] { return personPage() != nullptr; }));
    EXPECT_EQ(personPageUserId(), "2");
}

TEST_F(ChatHome, APersonAnsweredAfterAConversationWasOpenedOpensNoPageOverIt) {
    server().reply("getFriendList", FakeReply::xml(reply(friendItem("1", "Alice"))));
    server().reply("getMessageSession", FakeReply::xml(reply(sessionItem("31", "李雷", "在吗", "0"))));
    // The person's record stays out until the user has moved on to a conversation.
    server().reply("getAllInformationById", FakeReply::stall());
    openRead(1);
    ASSERT_TRUE(ui().selectRow("chatHomeTable", 0));
    // Looks for the friend's id among the requests, since a mere count would not tell whose record
    // was asked for.
    ASSERT_TRUE(waitFor([&] {
        auto asked = server().fieldValues("getAllInformationById", "friendId");
        return std::find(asked.begin(), asked.end(), "1") != asked.end();
    }));
    ASSERT_TRUE(ui().tap("recentBtn"));
    ASSERT_TRUE(ui().selectRow("recentTable", 0));
    auto* chat = dynamic_cast<ChatViewController*>(device.topScreen());
    ASSERT_NE(chat, nullptr);

    server().reply("getAllInformationById", FakeReply::xml(reply("<rt>0</rt><userId>1</userId>")));
    server().releaseStalled();
    // Gives a late page time to appear; without it the check below could pass before the answer
    // was even read.
    settle();
    EXPECT_EQ(device.topScreen(), chat);
}

TEST_F(ChatHome, AcceptingARequestRefreshesEveryListAndTheRowShowsTheNewState) {
    server().reply("getVerifyFriendList",
                   FakeReply::xml(reply(requestItem("31", "李雷", "0") + requestItem("32", "Amy", "1"))));
    ChatHomeViewController& screen = openRead(2);
    kit::TableView& table = *screen.recentTable;
    EXPECT_EQ(inRow<kit::Button>(table, 0, "acceptBtn")->currentTitle(), "接 受");
    EXPECT_EQ(inRow<kit::Button>(table, 1, "acceptBtn")->currentTitle(), "已添加");
    // tapInRow takes the section before the row, so {0, 1} is Amy, whose request is accepted and
    // takes no tap.
    EXPECT_FALSE(ui().tapInRow("recentTable", {0, 1}, "acceptBtn"));

    server().reply("acceptFriend", FakeReply::xml(reply("<rt>0</rt>")));
    // Scripted before the tap, so the refresh that follows the accept reads the new state.
    server().reply("getVerifyFriendList",
                   FakeReply::xml(reply(requestItem("31", "李雷", "1") + requestItem("32", "Amy", "1"))));
    // Counted before the tap, so the refreshes are told apart from the requests sent at opening.
    std::size_t friendLists = sent("getFriendList");
    std::size_t sessions = sent("getMessageSession");
    std::size_t redPoints = sent("getAllRedPoint");
    ASSERT_TRUE(readAgain("getRecieveList", [&] {
        ASSERT_TRUE(ui().tapInRow("recentTable", {0, 0}, "acceptBtn"));
    }));
    EXPECT_EQ(lastCommand("acceptFriend").fields, (Fields{{"userId", "12"}, {"friendId", "31"}}));
    EXPECT_TRUE(toastShown("添加好友成功，赶快去聊两句吧！"));
    EXPECT_TRUE(server().waitForCommands("getFriendList", friendLists + 1));
    EXPECT_TRUE(server().waitForCommands("getMessageSession", sessions + 1));
    EXPECT_TRUE(server().waitForCommands("getAllRedPoint", redPoints + 1));
    EXPECT_EQ(inRow<kit::Button>(table, 0, "acceptBtn")->currentTitle(), "已添加");
}

// One way an accept can fail, with the toast it must bring.
struct FailedAccept {
    const char* name;
    FakeReply reply;
    const char* toast;
    // The answer never comes: the accept times out.
    bool timesOut = false;
};

class ChatHomeFailedAccept : public ChatHome, public ::testing::WithParamInterface<FailedAccept> {};

// The user is told, the lists stay, and the row's button takes taps again at once.
TEST_P(ChatHomeFailedAccept, IsToldAndTheRowCanAcceptAgain) {
    const FailedAccept& failed = GetParam();
    server().reply("getVerifyFriendList", FakeReply::xml(reply(requestItem("31", "李雷", "0"))));
    server().reply("acceptFriend", failed.reply);
    ChatHomeViewController& screen = openRead(2);
    const std::size_t friendLists = sent("getFriendList");
    ASSERT_TRUE(ui().tapInRow("recentTable", {0, 0}, "acceptBtn"));
    ASSERT_TRUE(server().waitForCommands("acceptFriend"));
    if (failed.timesOut) {
        // Just past the time-out, so the stalled accept ends as a failure.
        device.advance(XmlPostConnection::timeoutSeconds + 0.1);
    }
    ASSERT_TRUE(waitForToast(failed.toast));
    // Gives a wrong success toast or an unwanted refresh time to show up before the checks that
    // there is none.
    settle();
    EXPECT_FALSE(toastShown("添加好友成功，赶快去聊两句吧！"));
    // The one request is the one sent at opening.
    EXPECT_EQ(sent("getVerifyFriendList"), 1u);
    EXPECT_EQ(sent("getFriendList"), friendLists);
    EXPECT_EQ(inRow<kit::Button>(*screen.recentTable, 0, "acceptBtn")->currentTitle(), "接 受");

    server().reply("acceptFriend", FakeReply::xml(reply("<rt>0</rt>")));
    ASSERT_TRUE(ui().tapInRow("recentTable", {0, 0}, "acceptBtn"));
    // The second command proves that the button came back to life, with no list read in between.
    EXPECT_TRUE(server().waitForCommands("acceptFriend", 2));
}

// An answer that arrives but does not say yes, with a refusal or an unusable code, is told as 系统忙.
// A lost connection, a time-out or a body that is not XML is told as 网络不给力.
INSTANTIATE_TEST_SUITE_P(Replies, ChatHomeFailedAccept,
                         ::testing::ValuesIn(UnusableCodeReply::appendedTo(
                             std::vector<FailedAccept>{
                                 {"refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
                                 {"closed", FakeReply::close(), "网络不给力"},
                                 {"notXml", FakeReply::xml("Service Unavailable"), "网络不给力"},
                                 {"timedOut", FakeReply::stall(), "网络不给力", true}},
                             [](const UnusableCodeReply& unusable) {
                                 return FailedAccept{unusable.name, unusable.reply, "系统忙"};
                             })),
                         [](const auto& info) { return std::string(info.param.name); });

// While a request's accept is in flight its button takes no taps, also when the row is drawn
// again by a switch of panes; another request's accept goes out beside it.
TEST_F(ChatHome, AnAcceptInFlightKeepsItsRowFromAcceptingAgain) {
    server().reply("getVerifyFriendList",
                   FakeReply::xml(reply(requestItem("31", "李雷", "0") + requestItem("33", "Amy", "0"))));
    server().reply("acceptFriend", FakeReply::stall());
    ChatHomeViewController& screen = openRead(2);
    ASSERT_TRUE(ui().tapInRow("recentTable", {0, 0}, "acceptBtn"));
    ASSERT_TRUE(server().waitForCommands("acceptFriend"));
    // The first accept is still out, so the second tap on the same button is not taken.
    EXPECT_FALSE(ui().tapInRow("recentTable", {0, 0}, "acceptBtn"));
    // Going to the friends and back draws the row anew, and the fresh button must come up disabled
    // as well.
    ASSERT_TRUE(ui().tap("friendBtn"));
    ASSERT_TRUE(ui().tap("recieveBtn"));
    EXPECT_FALSE(inRow<kit::Button>(*screen.recentTable, 0, "acceptBtn")->enabled);
    EXPECT_FALSE(ui().tapInRow("recentTable", {0, 0}, "acceptBtn"));
    // Deleting the request would write the same friendship, so that is refused too while the
    // accept is out.
    EXPECT_FALSE(ui().deleteRow("recentTable", 0));
    ASSERT_TRUE(ui().tapInRow("recentTable", {0, 1}, "acceptBtn"));
    ASSERT_TRUE(server().waitForCommands("acceptFriend", 2));
    settle();
    EXPECT_EQ(sent("acceptFriend"), 2u);
    EXPECT_EQ(sent("delVerifyMsg"), 0u);
    // One accept per person went out: 31 once, in spite of the further taps, and 33 beside it.
    EXPECT_EQ(server().fieldValues("acceptFriend", "friendId"), (std::vector<std::string>{"31", "33"}));

    const std::size_t friendLists = sent("getFriendList");
    // Answered in reverse order: the second accept is refused first, then the first one succeeds.
    // Each brings its own toast, so neither answer is taken for the other's.
    server().answerStalled("acceptFriend", 1, FakeReply::xml(reply("<rt>1</rt>")));
    server().answerStalled("acceptFriend", 0, FakeReply::xml(reply("<rt>0</rt>")));
    EXPECT_TRUE(waitForToast("添加好友成功，赶快去聊两句吧！"));
    EXPECT_TRUE(waitForToast("系统忙"));
    EXPECT_TRUE(server().waitForCommands("getFriendList", friendLists + 1));
}

// Where the user went while the accept was out: to a page on top of the screen, or back out of it.
enum class Away { Covered, Left };

struct HeldAccept {
    const char* name;
    Away away;
    FakeReply answer;
    const char* toast;
};

class ChatHomeHeldAccept : public ChatHome, public ::testing::WithParamInterface<HeldAccept> {};

// The answer of an accept comes while the person's page covers the screen, or after the user left
// it: it is told over the screen in front, and a covered screen shows its outcome when it is back.
TEST_P(ChatHomeHeldAccept, TheAnswerIsToldWhereTheUserIs) {
    const HeldAccept& held = GetParam();
    server().reply("getVerifyFriendList", FakeReply::xml(reply(requestItem("31", "李雷", "0"))));
    server().reply("getAllInformationById", FakeReply::xml(reply("<rt>0</rt><userId>31</userId>")));
    server().reply("acceptFriend", FakeReply::stall());
    ChatHomeViewController& screen = openRead(2);
    ASSERT_TRUE(ui().tapInRow("recentTable", {0, 0}, "acceptBtn"));
    ASSERT_TRUE(server().waitForCommands("acceptFriend"));
    // The screen on top when the answer comes; the toast must not change it.
    kit::ViewController* front = nullptr;
    if (held.away == Away::Covered) {
        ASSERT_TRUE(ui().selectRow("recentTable", 0));
        ASSERT_TRUE(awaitPersonRecord("31"));
        front = personPage();
        ASSERT_NE(front, nullptr);
    } else {
        ASSERT_TRUE(ui().tap("backBtn"));
        front = hub.get();
    }
    // The expected toast also says which outcome the row must show later.
    const bool accepted = std::string(held.toast) == "添加好友成功，赶快去聊两句吧！";
    server().reply("getFriendList", FakeReply::xml(reply(friendItem("31", "李雷"))));
    // The server would now report the request as accepted. In the refused and lost cases the row
    // still reads 接 受, which shows that the requests were not fetched again.
    server().reply("getVerifyFriendList", FakeReply::xml(reply(requestItem("31", "李雷", "1"))));
    server().answerStalled("acceptFriend", 0, held.answer);
    ASSERT_TRUE(waitForToast(held.toast));
    EXPECT_EQ(device.topScreen(), front);
    // Once left, the screen may no longer exist, so the reference to it must not be used from here
    // on.
    if (held.away == Away::Left) {
        return;
    }
    // Set up before the pop, so that the friends' read can be waited for once the screen is back
    // in front.
    auto friendsRead = device.observe("getFriendList");
    navigation->popViewControllerAnimated(false);
    settle();
    auto* accept = inRow<kit::Button>(*screen.recentTable, 0, "acceptBtn");
    EXPECT_EQ(accept->currentTitle(), accepted ? "已添加" : "接 受");
    // Both flags must be on for the button to take taps: enabled goes off while a write is in
    // flight, userInteractionEnabled once the request is accepted.
    EXPECT_EQ(accept->enabled && accept->userInteractionEnabled, !accepted);
    if (accepted) {
        ASSERT_TRUE(waitFor([&] { return !friendsRead->empty(); }));
        // The new friend is listed on the friends pane as well, not only marked on the request's
        // row.
        ASSERT_TRUE(ui().tap("friendBtn"));
        EXPECT_EQ(shownNames(*screen.chatHomeTable), (Sections{{"李雷"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChatHomeHeldAccept,
    ::testing::Values(
        HeldAccept{"AcceptedBehindThePage", Away::Covered, FakeReply::xml("<rs><rt>0</rt></rs>"),
                   "添加好友成功，赶快去聊两句吧！"},
        HeldAccept{"RefusedBehindThePage", Away::Covered, FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
        HeldAccept{"LostBehindThePage", Away::Covered, FakeReply::close(), "网络不给力"},
        HeldAccept{"AcceptedAfterLeaving", Away::Left, FakeReply::xml("<rs><rt>0</rt></rs>"),
                   "添加好友成功，赶快去聊两句吧！"},
        HeldAccept{"RefusedAfterLeaving", Away::Left, FakeReply::xml("<rs><rt>2</rt></rs>"), "系统忙"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatHome, DeletingRowsSendsTheDeleteAndTheLastOneLeavesNoContent) {
    server().reply("getMessageSession", FakeReply::xml(reply(sessionItem("31", "李雷", "在吗", "0"))));
    server().reply("delSession", FakeReply::xml("<rs><rt>0</rt></rs>"));
    ChatHomeViewController& screen = openRead(0);
    // The row goes at once, before the server has answered; as it was the last one, the pane shows
    // that it has no content.
    ASSERT_TRUE(ui().deleteRow("recentTable", 0));
    EXPECT_TRUE(screen.lists.recentArray.empty());
    EXPECT_EQ(screen.recentTable->totalRows(), 0);
    EXPECT_TRUE(noContentShown(screen));
    ASSERT_TRUE(server().waitForCommands("delSession"));
    EXPECT_EQ(lastCommand("delSession").fields, (Fields{{"userId", "12"}, {"friendId", "31"}}));
    // An accepted deletion asks for nothing more.
    settle();
    // Still the one request from opening: the row was taken out locally and the list was not read
    // again.
    EXPECT_EQ(sent("getMessageSession"), 1u);
    EXPECT_FALSE(toastShown("删除失败"));

    server().reply("getFriendList", FakeReply::xml(reply(friendItem("1", "Alice"))));
    // The tap also fetches the friends again, so there is a row on which to try the deletion.
    ASSERT_TRUE(readAgain("getFriendList", [&] { ASSERT_TRUE(ui().tap("friendBtn")); }));
    // Friends cannot be deleted from their pane, unlike conversations and requests.
    EXPECT_FALSE(ui().deleteRow("chatHomeTable", 0, 0));
}

// One way to write the friendship with Amy, started by a tap or a deletion through the driver.
struct FriendshipWrite {
    const char* name;
    const char* opType;
    // Sent from Amy's page (her friend request) rather than from the requests pane.
    bool fromPage;
    std::function<kit::UiResult(kit::UiDriver&)> send;
};

class ChatHomeFriendshipWrites : public ChatHome, public ::testing::WithParamInterface<FriendshipWrite> {
  protected:
    // Amy's row on the requests pane, if it is shown.
    static std::optional<int> amysRow(kit::TableView& table) {
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            if (rowName(table, row) == "Amy") {
                return row;
            }
        }
        return std::nullopt;
    }
    // Whether any control that would write the friendship with Amy takes taps: her page's friend
    // button, her request's 接 受 and its deletion.
    static std::vector<bool> amysControls(ChatHomeViewController& screen, PersonInfoViewController& page) {
        std::vector<bool> usable{inRow<kit::Button>(*page.tableView, 0, "friendBtn", 1)->enabled};
        if (auto row = amysRow(*screen.recentTable)) {
            usable.push_back(inRow<kit::Button>(*screen.recentTable, *row, "acceptBtn")->enabled);
            usable.push_back(
                screen.canEditRowAtIndexPath(*screen.recentTable, kit::IndexPath::forRow(*row, 0)));
        }
        return usable;
    }
};

// Any write of the friendship with Amy in flight, from her page or the requests pane, leaves every
// control that would write it again taking no taps, Li Lei's untouched, until it is answered.
TEST_P(ChatHomeFriendshipWrites, EveryControlOfThatPersonWaitsForIt) {
    const FriendshipWrite& write = GetParam();
    server().reply("getVerifyFriendList",
                   FakeReply::xml(reply(requestItem("31", "李雷", "0") + requestItem("32", "Amy", "0"))));
    server().reply(write.opType, FakeReply::stall());
    ChatHomeViewController& screen = openRead(2);
    auto amy = std::make_shared<ZQAllInformationInfo>();
    amy->userId = "32";
    amy->isfollow = "no";
    amy->isfriend = "no";
    auto page = std::make_shared<PersonInfoViewController>();
    page->setPassInfo(amy);
    // A write from the page is made first and the page popped, so the requests pane is seen after
    // it. Otherwise the page is pushed once the write is out, and its button must come up
    // disabled.
    if (write.fromPage) {
        push(page);
        ASSERT_TRUE(write.send(ui()));
        navigation->popViewControllerAnimated(false);
    } else {
        ASSERT_TRUE(write.send(ui()));
        push(page);
    }
    ASSERT_TRUE(server().waitForCommands(write.opType));
    for (bool usable : amysControls(screen, *page)) {
        EXPECT_FALSE(usable);
    }
    EXPECT_TRUE(inRow<kit::Button>(*screen.recentTable, 0, "acceptBtn")->enabled) << "李雷's";

    // Refused, so the friendship is as before and each of the controls has to become usable again.
    server().answerStalled(write.opType, 0, FakeReply::xml(reply("<rt>1</rt>")));
    ASSERT_TRUE(waitFor([&] { return inRow<kit::Button>(*page->tableView, 0, "friendBtn", 1)->enabled; }));
    settle();
    // Three entries, not one, so after a refused deletion Amy's row must be back as well.
    EXPECT_EQ(amysControls(screen, *page), std::vector<bool>(3, true));
    // Taken over all three operations, the write the test made is the only one that went out.
    EXPECT_EQ(sent("addFriend") + sent("acceptFriend") + sent("delVerifyMsg"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ChatHomeFriendshipWrites,
    ::testing::Values(FriendshipWrite{"Accept", "acceptFriend", false,
                                      [](kit::UiDriver& ui) {
                                          return ui.tapInRow("recentTable", {0, 1}, "acceptBtn");
                                      }},
                      FriendshipWrite{"RequestDeletion", "delVerifyMsg", false,
                                      [](kit::UiDriver& ui) { return ui.deleteRow("recentTable", 1); }},
                      FriendshipWrite{"FriendRequest", "addFriend", true,
                                      [](kit::UiDriver& ui) {
                                          return ui.tapInRow("tableView", {1, 0}, "friendBtn");
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Both kinds of row are deleted from recentTable, so the pane and not the table picks the command:
// delVerifyMsg here, delSession for a conversation.
TEST_F(ChatHome, RequestsAreDeletedWithTheirOwnCommand) {
    server().reply("getVerifyFriendList", FakeReply::xml(reply(requestItem("31", "李雷", "0"))));
    openRead(2);
    ASSERT_TRUE(ui().deleteRow("recentTable", 0));
    ASSERT_TRUE(server().waitForCommands("delVerifyMsg"));
    EXPECT_EQ(lastCommand("delVerifyMsg").fields, (Fields{{"userId", "12"}, {"friendId", "31"}}));
}

// A deletion the server does not carry out: the pane it starts from, the command it sends and how
// that is answered.
struct DeletionCase {
    const char* name;
    std::int64_t pane;
    const char* opType;
    FakeReply answer;
    // Where the user is when the answer comes: on the screen, on a person's page over it, or gone.
    enum class Where { Here, Covered, Left } where = Where::Here;
};

class ChatHomeDeletions : public ChatHome, public ::testing::WithParamInterface<DeletionCase> {};

// A refused or lost deletion is told over the screen in front and brings the row back at its
// place, also behind the person's page.
TEST_P(ChatHomeDeletions, ARefusedOrLostDeletionIsToldAndBringsTheRowBack) {
    using Where = DeletionCase::Where;
    const DeletionCase& deletion = GetParam();
    // Both panes get the same two people in the same order, so the checks below hold for either.
    if (deletion.pane == 0) {
        server().reply("getMessageSession", FakeReply::xml(reply(sessionItem("31", "李雷", "在吗", "0") +
                                                                 sessionItem("32", "Amy", "嗨", "0"))));
    } else {
        server().reply("getVerifyFriendList",
                       FakeReply::xml(reply(requestItem("31", "李雷", "0") + requestItem("32", "Amy", "0"))));
    }
    server().reply("getAllInformationById", FakeReply::xml(reply("<rt>0</rt><userId>32</userId>")));
    server().reply(deletion.opType, FakeReply::stall());
    ChatHomeViewController& screen = openRead(deletion.pane);
    ASSERT_TRUE(ui().deleteRow("recentTable", 0));
    // The row is gone while the answer is still out.
    EXPECT_EQ(shownNames(*screen.recentTable), (Sections{{"Amy"}}));
    ASSERT_TRUE(server().waitForCommands(deletion.opType));
    kit::ViewController* front = &screen;
    if (deletion.where == Where::Covered) {
        // With 李雷's row gone, row 0 is now Amy, which is why the record awaited for her page is
        // that of 32.
        ASSERT_TRUE(ui().selectRow("recentTable", 0));
        if (deletion.pane == 0) {
            // A conversation opens the chat.
            front = device.topScreen();
        } else {
            ASSERT_TRUE(awaitPersonRecord("32"));
            front = personPage();
        }
        // Makes sure that something really covers the screen, or the case would test no more than
        // the uncovered one.
        ASSERT_NE(front, &screen);
    } else if (deletion.where == Where::Left) {
        ASSERT_TRUE(ui().tap("backBtn"));
        front = hub.get();
    }
    server().answerStalled(deletion.opType, 0, deletion.answer);
    ASSERT_TRUE(waitForToast("删除失败"));
    EXPECT_EQ(device.topScreen(), front);
    // A screen that was left may no longer exist, so its rows are looked at only in the other
    // cases.
    if (deletion.where != Where::Left) {
        // The row returns to index 0, ahead of Amy, and is not added at the end. This holds while
        // the screen is covered too.
        EXPECT_EQ(shownNames(*screen.recentTable), (Sections{{"李雷", "Amy"}}));
        EXPECT_FALSE(noContentShown(screen));
    }
}

// A reply without a code counts as a refusal: only an explicit success keeps the row deleted.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChatHomeDeletions,
    ::testing::Values(DeletionCase{"SessionRefused", 0, "delSession", FakeReply::xml("<rs><rt>1</rt></rs>")},
                      DeletionCase{"SessionWithoutCode", 0, "delSession", FakeReply::xml("<rs></rs>")},
                      DeletionCase{"SessionLost", 0, "delSession", FakeReply::close()},
                      DeletionCase{"SessionRefusedBehindTheChat", 0, "delSession",
                                   FakeReply::xml("<rs><rt>1</rt></rs>"), DeletionCase::Where::Covered},
                      DeletionCase{"SessionLostAfterLeaving", 0, "delSession", FakeReply::close(),
                                   DeletionCase::Where::Left},
                      DeletionCase{"RequestRefused", 2, "delVerifyMsg",
                                   FakeReply::xml("<rs><rt>2</rt></rs>")},
                      DeletionCase{"RequestLost", 2, "delVerifyMsg", FakeReply::close()},
                      DeletionCase{"RequestRefusedBehindThePage", 2, "delVerifyMsg",
                                   FakeReply::xml("<rs><rt>1</rt></rs>"), DeletionCase::Where::Covered},
                      DeletionCase{"RequestRefusedAfterLeaving", 2, "delVerifyMsg",
                                   FakeReply::xml("<rs><rt>1</rt></rs>"), DeletionCase::Where::Left}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    bool timesOut;
};

class ChatHomeFailures : public ChatHome, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ChatHomeFailures, AFailedListOfTheShownEmptyPaneShowsNoContentAndTheToast) {
    server().reply("getVerifyFriendList", GetParam().timesOut ? FakeReply::stall() : FakeReply::close());
    // No other list reply takes the loading overlay down meanwhile.
    server().reply("getMessageSession", FakeReply::stall());
    ChatHomeViewController& screen = open(2);
    // The request must have reached the server before the clock moves, or the time-out would not
    // be measured from it.
    ASSERT_TRUE(server().waitForCommands("getVerifyFriendList"));
    if (GetParam().timesOut) {
        // The limit is 15 seconds: at 14.9 nothing is told yet, and 0.2 later, at 15.1, the
        // failure is.
        device.advance(14.9);
        EXPECT_FALSE(toastShown("网络不给力"));
        device.advance(0.2);
    }
    ASSERT_TRUE(waitFor([] { return toastShown("网络不给力"); }));
    EXPECT_TRUE(noContentShown(screen));
    // The failure ended the load, and its overlay with it.
    EXPECT_TRUE(screen.showLoad->loadImage()->hidden);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChatHomeFailures,
                         ::testing::Values(FailureCase{"closed", false}, FailureCase{"timeout", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatHome, AFailedListOfAnotherPaneOrARedPointFailureShowsNothing) {
    // Neither failure concerns the pane on show: one is the recent list behind the friends, the
    // other the red points.
    server().reply("getMessageSession", FakeReply::close());
    server().reply("getAllRedPoint", FakeReply::close());
    auto friendsRead = device.observe("getFriendList");
    ChatHomeViewController& screen = open(1);
    ASSERT_TRUE(server().waitForCommands("getMessageSession"));
    ASSERT_TRUE(waitFor([&] { return !friendsRead->empty(); }));
    // Gives a wrong toast time to show up before the check that there is none.
    settle();
    EXPECT_FALSE(toastShown("网络不给力"));
    EXPECT_TRUE(noContentShown(screen));  // from the empty friends reply
}

TEST_F(ChatHome, OnlyTheLaterOfTwoFriendRequestsIsRead) {
    server().reply("getFriendList", FakeReply::stall());
    ChatHomeViewController& screen = open(1);
    ASSERT_TRUE(server().waitForCommands("getFriendList"));
    // Asks for the friends a second time while the first request is still out.
    screen.pushNotifiChatHomeShowHint(1);
    ASSERT_TRUE(server().waitForCommands("getFriendList", 2));
    server().reply("getFriendList", FakeReply::xml(reply(friendItem("1", "Alice"))));
    auto read = device.observe("getFriendList");
    server().releaseStalled();
    ASSERT_TRUE(waitFor([&] { return !read->empty(); }));
    settle();
    // Both requests are released with the same reply, so the rows alone could not tell them apart.
    // A single notification shows that the earlier one was dropped.
    EXPECT_EQ(read->size(), 1u);
    EXPECT_EQ(shownNames(*screen.chatHomeTable), (Sections{{"Alice"}}));
}

// A list channel with the items it reads first and the names they show. Empty items stand for a
// pane that has no rows when the failure comes.
struct CutReplyCase {
    const char* name;
    std::int64_t pane;
    const char* opType;
    const char* notification;
    std::string items;
    std::vector<std::string> shown;
};

class ChatHomeCutReply : public ChatHome, public ::testing::WithParamInterface<CutReplyCase> {
  protected:
    // Joins the sections into one list, so the friends, grouped by letter, compare in the same way
    // as the other panes.
    static std::vector<std::string> names(kit::TableView& table) {
        std::vector<std::string> all;
        for (const auto& section : shownNames(table)) {
            all.insert(all.end(), section.begin(), section.end());
        }
        return all;
    }
};

// A reply cut short fails like a lost connection: the rows stay, an empty pane says so, and the
// channel reads its next reply.
TEST_P(ChatHomeCutReply, KeepsTheRowsAndTheNextReplyIsRead) {
    const CutReplyCase& c = GetParam();
    server().reply(c.opType, FakeReply::xml(reply(c.items)));
    ChatHomeViewController& screen = openRead(c.pane);
    kit::TableView& table = c.pane == 1 ? *screen.chatHomeTable : *screen.recentTable;
    ASSERT_EQ(names(table), c.shown);
    // Breaks off inside the second item. The first one, 33, is complete, yet it must not be shown:
    // a reply counts as a whole or not at all.
    server().reply(c.opType, FakeReply::xml("<rs><item><userId>33</userId></item><item><userId>3"));
    // The notification also comes for a read that failed, so the end of the cut reply can be
    // waited for like any other.
    ASSERT_TRUE(readAgain(c.notification, [&] { screen.pushNotifiChatHomeShowHint(c.pane); }));
    EXPECT_EQ(names(table), c.shown);
    // The failure is told only on an empty pane. Where rows are shown they simply stay, with no
    // toast.
    EXPECT_EQ(toastShown("网络不给力"), c.shown.empty());
    EXPECT_EQ(noContentShown(screen), c.shown.empty());

    // The same friend item serves all channels, because the check reads only the name.
    server().reply(c.opType, FakeReply::xml(reply(friendItem("32", "Amy"))));
    ASSERT_TRUE(readAgain(c.notification, [&] { screen.pushNotifiChatHomeShowHint(c.pane); }));
    EXPECT_EQ(names(table), std::vector<std::string>{"Amy"});
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ChatHomeCutReply,
    ::testing::Values(
        CutReplyCase{"recent",
                     0,
                     "getMessageSession",
                     "getRecentChatList",
                     sessionItem("31", "李雷", "在吗", "0"),
                     {"李雷"}},
        CutReplyCase{"recentEmpty", 0, "getMessageSession", "getRecentChatList", "", {}},
        CutReplyCase{"friends", 1, "getFriendList", "getFriendList", friendItem("31", "Ann"), {"Ann"}},
        CutReplyCase{"friendsEmpty", 1, "getFriendList", "getFriendList", "", {}},
        CutReplyCase{
            "requests", 2, "getVerifyFriendList", "getRecieveList", requestItem("31", "李雷", "0"), {"李雷"}},
        CutReplyCase{"requestsEmpty", 2, "getVerifyFriendList", "getRecieveList", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatHome, PushesWhileVisibleFetchAndLightTheirPanes) {
    ChatHomeViewController& screen = openRead(0);
    // Scripted after opening, so the request can reach the screen only through the fetch the push
    // sets off.
    server().reply("getVerifyFriendList", FakeReply::xml(reply(requestItem("31", "李雷", "0"))));
    // A friend-request hint (type 23) arriving while the application is active.
    kit::Value payload(kit::Value::Dictionary{{"type", "23"}, {"userId", "31"}});
    ASSERT_TRUE(readAgain("getRecieveList", [&] { device.deliverPush(payload); }));
    EXPECT_FALSE(screen.receiveHint->hidden);
    // The push lights the dot and fetches the list, but leaves the user on the recent pane.
    EXPECT_EQ(screen.functionFlag, 0);

    // A message push opened from outside shows the recent conversations.
    ASSERT_TRUE(ui().tap("recieveBtn"));
    kit::Value message(kit::Value::Dictionary{
        {"type", "21"}, {"userId", "31"}, {"msg", kit::Value(kit::Value::Dictionary{{"userId", "31"}})}});
    std::size_t sessions = sent("getMessageSession");
    // Delivered as inactive, which stands for the user opening the push from outside the
    // application.
    device.deliverPush(message, kit::Application::State::Inactive);
    EXPECT_EQ(screen.functionFlag, 0);
    EXPECT_TRUE(server().waitForCommands("getMessageSession", sessions + 1));
    // The button of the chosen pane is the one with a background image.
    EXPECT_TRUE(screen.recentBtn->currentBackgroundImage());
    EXPECT_FALSE(screen.recieveBtn->currentBackgroundImage());

    // The buttons answer as after a tap on the recent pane.
    EXPECT_FALSE(screen.recentBtn->userInteractionEnabled);
    ui().tap("recieveBtn");
    EXPECT_EQ(screen.functionFlag, 2);
    EXPECT_TRUE(screen.recieveBtn->currentBackgroundImage());
}

// A person's record and whether it leads to the page; only an rt of "0" does.
struct ChatHomePersonCase {
    const char* name;
    std::int64_t pane;
    const char* rt;  // nullptr: the record names none
    bool opens;
};

class ChatHomePerson : public ChatHome, public ::testing::WithParamInterface<ChatHomePersonCase> {};

TEST_P(ChatHomePerson, FriendsAndRequestsOpenThePersonPageThroughTheHub) {
    const ChatHomePersonCase& c = GetParam();
    server().reply("getFriendList", FakeReply::xml(reply(friendItem("31", "李雷"))));
    server().reply("getVerifyFriendList", FakeReply::xml(reply(requestItem("31", "李雷", "0"))));
    // Without an rt the element is left out altogether, which differs from sending an empty one.
    server().reply(
        "getAllInformationById",
        FakeReply::xml(reply((c.rt ? std::string("<rt>") + c.rt + "</rt>" : "") + "<userId>31</userId>")));
    ChatHomeViewController& screen = openRead(c.pane);
    ASSERT_TRUE(ui().selectRow(c.pane == 1 ? "chatHomeTable" : "recentTable", 0));
    // The loading overlay covers the list from the tap until the record is answered.
    EXPECT_FALSE(screen.showLoad->loadImage()->hidden);
    ASSERT_TRUE(awaitPersonRecord("31"));
    // The overlay has to go for a refused record too, or the list would stay covered.
    ASSERT_TRUE(waitFor([&] { return screen.showLoad->loadImage()->hidden; }));
    if (c.opens) {
        EXPECT_EQ(personPageUserId(), "31");
    } else {
        EXPECT_EQ(personPage(), nullptr);
    }
    EXPECT_FALSE(screen.recentTable->indexPathForSelectedRow());
}

INSTANTIATE_TEST_SUITE_P(Rows, ChatHomePerson,
                         ::testing::Values(ChatHomePersonCase{"friend", 1, "0", true},
                                           ChatHomePersonCase{"request", 2, "0", true},
                                           ChatHomePersonCase{"refused", 1, "1", false},
                                           ChatHomePersonCase{"withoutRt", 1, nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatHome, GoingBackCancelsTheListsInFlightAndLeavesTheDelegate) {
    server().reply("getFriendList", FakeReply::stall());
    ChatHomeViewController& screen = open(1);
    ASSERT_TRUE(server().waitForCommands("getFriendList"));
    // Holds the channel beyond the pop, so its state can still be read when the screen itself may
    // be gone.
    std::shared_ptr<FriendListChannel> channel = screen.channels.friendChannel;
    ASSERT_TRUE(ui().tap("backBtn"));
    EXPECT_EQ(device.topScreen(), hub.get());
    EXPECT_FALSE(RegisteredScreen<ChatHomePushRole>::shared());
    // The stalled request was never answered, so only a cancel on the way out can have ended it.
    EXPECT_FALSE(channel->isInFlight());
}

}  // namespace
