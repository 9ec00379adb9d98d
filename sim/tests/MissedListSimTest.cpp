/*
 * Checks that a list whose loading failed can be asked for again by pulling it, and that a failure
 * neither skips a page nor drops the rows already shown. Each test scripts the fake server's
 * answers, drives the phone to a list, and makes a request fail by a closed connection, a missing
 * network or a refusal. It then compares the printed screen with the commands the server recorded.
 * The paged lists share one pull, miss and pull again sequence, and the lists opened offline share
 * one parameterized test. The last test is apart from these: it checks which buttons one's own
 * page offers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPhone.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"

namespace {

class MissedListSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        // Only the login is answered here; a test sets the other answers it needs before its first
        // `run`.
        device.server().reply(
            "phoneLogin",
            FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
    }
    // Gives one entry for each recorded command, in the order the server lists them, with repeats
    // kept. A page asked again after a miss therefore shows as "1", "2", "2".
    std::vector<std::string> pagesAsked(const std::string& opType, const std::string& field = "page") {
        std::vector<std::string> pages;
        for (const auto& command : device.server().commands(opType)) {
            pages.push_back(command.field(field));
        }
        return pages;
    }
    // The page is pulled for, fails, and is pulled for again.
    void pullTwiceAfterAMiss(const std::string& opType, const std::string& pull, FakeReply miss,
                             const std::string& nextPage) {
        FakeServer& server = device.server();
        server.reply(opType, std::move(miss));
        run(pull + "wait 1\n");
        // Counts from the start of the test: the first command opened the list, the second is this
        // pull, the third the pull after the miss. A caller must have asked exactly once before. A
        // failed ASSERT returns from this helper only, so the caller still runs its own checks.
        ASSERT_TRUE(server.waitForCommands(opType, 2));
        // Past the request's time-out, whatever the miss was.
        run("wait 16\n");
        // Set only once the missed request is over, so that the good page can answer nothing but
        // the second pull.
        server.reply(opType, FakeReply::xml(nextPage));
        run(pull + "wait 1\n");
        ASSERT_TRUE(server.waitForCommands(opType, 3));
    }
};

// That many supporters of a post, 跑友2000 on.
std::string supporters(int count) {
    // Ids rise by one from 2000, so nine supporters end with 跑友2008, the name the offline case
    // looks for. A count of 0 gives an empty string.
    std::string items;
    for (int n = 0; n < count; ++n) {
        const std::string id = std::to_string(2000 + n);
        items += "<item><rt>0</rt><postId>P1</postId><userId>" + id + "</userId><userName>跑友" + id +
                 "</userName></item>";
    }
    return items;
}

// Odd numbers come from the friend 2002 and even ones from the user 1001. A higher number is a
// later message: 3 is sent at 10:13, 1 at 10:11. Keep n from 0 to 49, or the minute is no longer a
// valid two-digit one.
std::string message(int n) {
    return "<item><userId>" + std::string(n % 2 ? "2002" : "1001") + "</userId><type>0</type><userMsg>m" +
           std::to_string(n) + "</userMsg><sendtime>2016-05-02 10:" + std::to_string(10 + n) +
           ":00</sendtime></item>";
}

TEST_F(MissedListSimTest, AFailedOlderPageOfTheFriendChatIsAskedAgain) {
    FakeServer& server = device.server();
    server.reply(
        "getMessageSession",
        FakeReply::xml("<rs><item><userId>2002</userId><userName>林小跑</userName><message>早</message>"
                       "<regTime>10:20</regTime><isRead>1</isRead></item></rs>"));
    // The first page holds messages 3 and 2, newest first, which leaves message 1 as the older
    // page to pull for.
    server.reply("getIosMsgList",
                 FakeReply::xml("<rs><messages>" + message(3) + message(2) + "</messages></rs>"));
    const std::string chat =
        run(std::string(loginScript) +
            "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(chat, "screen ChatViewController")) << chat;
    ASSERT_TRUE(shows(chat, "chatTableView table \"4 rows\"")) << chat;

    pullTwiceAfterAMiss("getIosMsgList", "pull chatTableView down\n", FakeReply::close(),
                        "<rs><messages>" + message(1) + "</messages></rs>");
    // The miss must not move the page on: page 2 is asked twice, and page 3 not at all.
    EXPECT_EQ(pagesAsked("getIosMsgList"), (std::vector<std::string>{"1", "2", "2"}));
    // A time row and a message row for each of the three messages.
    const std::string shown = run("wait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "chatTableView table \"6 rows\"")) << shown;
}

// Wraps the fans in a whole reply, unlike `supporters`, which gives bare items. An empty list of
// ids still gives a well-formed reply with no fans.
std::string fans(const std::vector<std::string>& ids) {
    std::string items;
    for (const auto& id : ids) {
        items +=
            "<item><userId>" + id + "</userId><userName>跑友" + id + "</userName><state>0</state></item>";
    }
    return "<rs><follows>" + items + "</follows></rs>";
}

TEST_F(MissedListSimTest, AFailedPageOfTheFansListIsAskedAgain) {
    FakeServer& server = device.server();
    // The profile tells of three fans while the first answer brings two, so one is left for the
    // pull.
    server.reply("getAllInformationById",
                 FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><fanscount>3</fanscount></rs>"));
    server.reply("getFansList", FakeReply::xml(fans({"31", "32"})));
    // The fans button's row lies under the tab bar until the finger scrolls the profile up.
    const std::string list =
        run(std::string(loginScript) +
            "tab 3\nwait 1\nscroll tableView 4 1\ntap tableView[1,4].fansBtn\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(list, "screen FansViewController")) << list;

    pullTwiceAfterAMiss("getFansList", "pull fansTab up\n", FakeReply::close(), fans({"33"}));
    // After two fans the next ask carries 3, not 2 as in the chat. The miss brought no fans, so
    // the same 3 is asked again.
    EXPECT_EQ(pagesAsked("getFansList"), (std::vector<std::string>{"1", "3", "3"}));
    const std::string shown = run("wait 1\nscreen\n");
    // The first two names must still be there: the page that came on the second try is added to
    // the rows, not put in their place.
    for (const char* name : {"跑友31", "跑友32", "跑友33"}) {
        EXPECT_NE(shown.find(std::string("\"") + name + "\""), std::string::npos) << name << "\n" << shown;
    }
}

// A new-fan push opens the application on the fans list while the phone has no network: the list
// fails, and once the network is back the user's pull at its end asks for it again.
TEST_F(MissedListSimTest, AFansListOpenedOfflineByAPushIsPulledForAgain) {
    answerAsTheCannedServer();
    // No login script runs here. The saved user and the logged-in flag stand in for it, and both
    // must be in place before the push opens the application.
    UserInfo user;
    user.userId = "1001";
    ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    device.setUserLoggedIn(true);
    const std::string offline = run("net off\npush {\"type\":25}\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(offline, "screen FansViewController")) << offline;
    EXPECT_TRUE(shows(offline, "fansTab table \"0 rows\"")) << offline;
    EXPECT_TRUE(shows(offline, "overlay \"网络不给力\"")) << offline;
    // Nothing reached the server while offline, so the pull's command is the first one recorded
    // and must ask for page "1".
    EXPECT_TRUE(device.server().commands("getFansList").empty());

    const std::string online = run("net on\npull fansTab up\nwait 1\nscreen\n");
    ASSERT_TRUE(device.server().waitForCommands("getFansList", 1));
    EXPECT_EQ(pagesAsked("getFansList"), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(shows(online, "fansTab table \"5 rows\"")) << online;
    EXPECT_NE(online.find("\"林小跑\""), std::string::npos) << online;
}

struct OfflineListCase {
    const char* name;
    // From the login (and the post space of one's circle, when set) to the screen before the list,
    // and the events that open it.
    bool fromPostSpace;
    const char* road;
    // Kept apart from `road` because the network goes off between the two: the road is walked
    // online, and only the list's own opening fails.
    const char* opens;
    const char* screen;
    // The command the list sends, used to count how often the server was asked.
    const char* opType;
    // Looked for between quotation marks, so it must be the whole text of a label and not a part
    // of it.
    const char* shownOnline;
};

// Takes the login answer from `MissedListSimTest` and adds the case as its parameter.
class OfflineListSimTest : public MissedListSimTest, public ::testing::WithParamInterface<OfflineListCase> {};

// A list opened without network fails; once the network is back, pulling it down asks again.
TEST_P(OfflineListSimTest, IsPulledDownForAgainOnceOnline) {
    const OfflineListCase& c = GetParam();
    answerAsTheCannedServer();
    // Nine supporters, so that the post has the ninth slot which the supporters case taps.
    device.server().reply("getPostSupportUser", FakeReply::xml("<rs>" + supporters(9) + "</rs>"));
    run(std::string(loginScript) + (c.fromPostSpace ? toPostList : "") + c.road);
    const std::string offline = run(std::string("net off\n") + c.opens + "wait 1\nscreen\n");
    ASSERT_TRUE(shows(offline, std::string("screen ") + c.screen)) << offline;
    EXPECT_TRUE(shows(offline, "tableView table \"0 rows\"")) << offline;
    EXPECT_TRUE(shows(offline, "overlay \"网络不给力\"")) << offline;
    // A baseline instead of an assumed zero: the road is walked online and may already have sent
    // the same command. The pull must add one to it.
    const std::size_t asked = device.server().commands(c.opType).size();

    const std::string online = run("net on\npull tableView down\nwait 1\nscreen\n");
    ASSERT_TRUE(device.server().waitForCommands(c.opType, asked + 1));
    EXPECT_TRUE(shows(online, std::string("screen ") + c.screen)) << online;
    EXPECT_NE(online.find(std::string("\"") + c.shownOnline + "\""), std::string::npos) << online;
}

// To add a list, add a case here. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Lists, OfflineListSimTest,
    ::testing::Values(
        OfflineListCase{"JoinRequests", false,
                        "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\n",
                        "row tableView 5\n", "GuildVerifyViewController", "findNewSocUsers", "孙浩"},
        OfflineListCase{"CirclesToPostARunInto", false,
                        "tab 3\nrow tableView 1 1\nwait 1\nrow tableView 0\nwait 1\ntap btnShare\n",
                        "tap 分享到圈子\n", "MineGuildViewController", "findMySocs", "西湖夜跑团"},
        // The post's ninth supporter slot opens the whole list.
        OfflineListCase{"SupportersOfAPost", true, "row totalTable 0\nwait 1\nscroll tableView 1\n",
                        "item tableView[0,1].supportCollect 8\n", "TopicSupportViewController",
                        "getPostSupportUser", "跑友2008"},
        OfflineListCase{"AddressBookMatches", false,
                        "tab 0\nwait 1\nrow tableView 1 0\nwait 1\ncontacts 晨跑者 13800138000\n",
                        "row tableView 1\n", "AddressBookViewController", "getPhoneBook", "阿杰"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissedListSimTest, ARefusedReloadOfCirclesOfATypeKeepsTheRows) {
    FakeServer& server = device.server();
    server.reply(
        "getSocTypeList",
        FakeReply::xml("<rs><socType><item><rt>0</rt><socTypeId>7</socTypeId><socTypeName>越野</socTypeName>"
                       "<countSocs>2</countSocs></item></socType></rs>"));
    server.reply(
        "getSocListBySocType",
        FakeReply::xml("<rs><soc><item><rt>0</rt><socId>c1</socId><socName>晨跑团</socName></item>"
                       "<item><rt>0</rt><socId>c2</socId><socName>夜跑团</socName></item></soc></rs>"));
    const std::string circles =
        run(std::string(loginScript) +
            "tab 0\nwait 1\nrow tableView 0 0\nwait 1\nrow tableView 0\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(circles, "screen GuildTypeViewController")) << circles;
    ASSERT_NE(circles.find("\"夜跑团\""), std::string::npos) << circles;

    // Here the server does answer, but with a refusal, and the network stays on.
    server.reply("getSocListBySocType", FakeReply::xml("<rs><rt>1</rt></rs>"));
    const std::string shown = run("pull tableView down\nwait 1\nscreen\n");
    ASSERT_TRUE(server.waitForCommands("getSocListBySocType", 2));
    // A refusal is told as 系统忙, whereas the offline tests above expect 网络不给力.
    EXPECT_TRUE(shows(shown, "overlay \"系统忙\"")) << shown;
    EXPECT_NE(shown.find("\"晨跑团\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"夜跑团\""), std::string::npos) << shown;
}

TEST_F(MissedListSimTest, OnesOwnPageFromTheAddressBookOffersNoFollowFriendOrChat) {
    FakeServer& server = device.server();
    // The address book's match has the id 1001, the same as the logged-in user, so the row opens
    // the user's own page.
    server.reply("getPhoneBook", FakeReply::xml("<rs><item><userId>1001</userId><userName>晨跑者</userName>"
                                                "</item></rs>"));
    server.reply("getAllInformationById",
                 FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName>"
                                "<isfollow>no</isfollow><isfriend>no</isfriend></rs>"));
    const std::string page =
        run(std::string(loginScript) +
            "tab 0\nwait 1\nrow tableView 1 0\nwait 1\ncontacts 晨跑者 13800138000\nrow tableView 1\nwait 1\n"
            "row tableView 0\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(page, "screen PersonInfoViewController")) << page;
    // The answer says neither followed nor friend, yet none of the three buttons may be printed in
    // that cell.
    for (const char* button : {"focusBtn", "friendBtn", "chatBtn"}) {
        EXPECT_EQ(page.find(std::string("tableView[1,0].") + button), std::string::npos) << button << "\n"
                                                                                         << page;
    }
    // Shows that the cell itself was printed, so the missing buttons are not just the result of a
    // missing cell.
    EXPECT_NE(page.find("tableView[1,0].fansBtn"), std::string::npos) << page;
}

}  // namespace
