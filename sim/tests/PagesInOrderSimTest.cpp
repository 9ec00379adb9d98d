/*
 * Plays scripts on a simulated phone against the canned server and reads back the commands the
 * server received, to check how lists ask for their pages. A case carries the road to its list,
 * the request kind to watch and the pulls to make; the test logs in, walks the road, notes how
 * many asks that took and judges what follows against that number. Two of the tests hold an answer
 * with net hold, act while it is out and release it, so the hold has to come after the road. The
 * third changes how the answer ends and pulls twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPhone.h"

namespace {

// These roads build on one another and must stay in this order, since a later one copies the text
// of an earlier one when it is initialized. They start from the logged-in tabs, so loginScript has
// to run before them.
const std::string circlesRoad = "tab 0\nwait 1\nrow tableView 0 1\nwait 1\n";
const std::string ownCircleRoad = circlesRoad + "row mineTableView 0\nwait 1\n";
const std::string postListRoad = ownCircleRoad + "row tableView 3\nwait 1\n";
const std::string postRoad = postListRoad + "row totalTable 0\nwait 1\n";

// One list and the two asks made on it. The same opType is held, released and counted, so it must
// be the request that fills this very list.
struct SecondAskCase {
    const char* name;
    // From the login to the list, its page shown.
    std::string road;
    const char* opType;
    // The ask whose answer the network holds, then the user's second ask while it is out.
    const char* first;
    // Played twice: while the first answer is held, when it must send nothing, and again after the
    // release, when one more ask must have reached the server.
    const char* second;
    // The field naming the page, and its value in the held ask and in the second one made after
    // the answer came; empty for a list that comes whole.
    const char* pageField;
    // Compared with the last two asks in order of arrival. Leaving it empty skips that comparison,
    // and the case then rests on the number of asks alone.
    std::vector<std::string> pages;
};

// Nine supporters of a post: the ninth one's slot opens the whole list.
FakeReply nineSupporters() {
    std::string supporters;
    // The ids run from 200 to 208. The Supporters roads tap item 8 of supportCollect, counted from
    // zero, so with fewer than nine supporters that slot would not be the ninth one.
    for (int n = 0; n < 9; ++n) {
        supporters +=
            "<item><rt>0</rt><postId>P1</postId><userId>20" + std::to_string(n) + "</userId></item>";
    }
    return FakeReply::xml("<rs>" + supporters + "</rs>");
}

class PagesInOrderSimTest : public ::testing::TestWithParam<SecondAskCase>, protected ScriptedPhone {
  protected:
    // Reads the page field out of the asks in the order the server lists them, those of the road
    // included. For a case with an empty pageField the values mean nothing, but the size of the
    // result is still the number of asks.
    std::vector<std::string> asked(const SecondAskCase& c) {
        std::vector<std::string> pages;
        for (const auto& command : device.server().commands(c.opType)) {
            pages.push_back(command.field(c.pageField));
        }
        return pages;
    }
};

// A second pull or load-more while a page is out neither cancels it nor asks over it: it is taken
// once the page has come, and asks the page after it.
TEST_P(PagesInOrderSimTest, ASecondAskWaitsForThePageOut) {
    const SecondAskCase& c = GetParam();
    answerAsTheCannedServer();
    device.server().reply("getPostSupportUser", nineSupporters());
    run(std::string(loginScript) + c.road);
    // The road may already have asked for the list, as the chat does for its page 1 on opening, so
    // the counts below are taken from here and not from zero.
    const std::size_t before = device.server().commands(c.opType).size();

    // The hold is set once the list is shown; set earlier, it would catch the page that opening
    // the list asks for. The first pull then has its answer kept back, and the second one meets a
    // list still loading.
    run(std::string("net hold ") + c.opType + "\n" + c.first + "wait 1\n" + c.second + "wait 1\n");
    // Waiting for the first ask comes before the exact count, as the request may reach the server
    // a little after the script has ended. Were it missing, the checks after it would say nothing
    // about a second ask, hence the assertion that stops the test.
    ASSERT_TRUE(device.server().waitForCommands(c.opType, before + 1));
    EXPECT_EQ(device.server().commands(c.opType).size(), before + 1) << "asked over the page out";

    // The wait after the release lets the held page arrive before the pull is repeated. The total
    // must then be exactly two above the starting count, however the earlier pull was dealt with.
    run(std::string("net release ") + c.opType + "\nwait 1\n" + c.second + "wait 1\n");
    ASSERT_TRUE(device.server().waitForCommands(c.opType, before + 2));
    const std::vector<std::string> pages = asked(c);
    ASSERT_EQ(pages.size(), before + 2);
    if (!c.pages.empty()) {
        // The size check above makes stepping back two entries valid. For PostList the held ask
        // must carry postId 0 and the next one 5089; if the list forgot the page that had just
        // come, the second value would differ.
        EXPECT_EQ(std::vector<std::string>(pages.end() - 2, pages.end()), c.pages);
    }
}

// The name becomes part of the test's name, so it must be unique here and made of letters and
// digits. Lists that load further pages expect a changed value, as FriendChat goes from page 2 to
// 3, while Activities expects type 1 twice because its second pull asks the same again.
INSTANTIATE_TEST_SUITE_P(
    Lists, PagesInOrderSimTest,
    ::testing::Values(SecondAskCase{"FriendChat",
                                    "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n",
                                    "getIosMsgList",
                                    "pull chatTableView down\n",
                                    "pull chatTableView down\n",
                                    "page",
                                    {"2", "3"}},
                      SecondAskCase{"PostList",
                                    postListRoad,
                                    "getPostBySocId",
                                    "pull totalTable down\n",
                                    "pull totalTable up\n",
                                    "postId",
                                    {"0", "5089"}},
                      SecondAskCase{"Replies",
                                    postRoad,
                                    "getPostComment",
                                    "pull tableView down\n",
                                    "pull tableView up\n",
                                    "commentId",
                                    {"0", "C705"}},
                      SecondAskCase{"Floor",
                                    postRoad + "scroll tableView 2\nrow tableView 2\nwait 1\n",
                                    "getReplyComment",
                                    "pull tableView down\n",
                                    "pull tableView up\n",
                                    "page",
                                    {"1", "2"}},
                      SecondAskCase{"Members",
                                    ownCircleRoad + "row tableView 2\nwait 1\n",
                                    "findSocUsersBySocId",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"JoinRequests",
                                    ownCircleRoad + "row tableView 5\nwait 1\n",
                                    "findNewSocUsers",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"MyCircles",
                                    circlesRoad,
                                    "findMySocs",
                                    "pull mineTableView down\n",
                                    "pull mineTableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"Activities",
                                    "tab 2\nwait 1\n",
                                    "getActivityList",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "type",
                                    {"1", "1"}},
                      SecondAskCase{
                          "Supporters",
                          postRoad + "scroll tableView 1\nitem tableView[0,1].supportCollect 8\nwait 1\n",
                          "getPostSupportUser",
                          "pull tableView down\n",
                          "pull tableView down\n",
                          "",
                          {}},
                      SecondAskCase{"CircleTypes",
                                    "tab 0\nwait 1\nrow tableView 0 0\nwait 1\n",
                                    "getSocTypeList",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"CirclesOfAType",
                                    "tab 0\nwait 1\nrow tableView 0 0\nwait 1\nrow tableView 0\nwait 1\n",
                                    "getSocListBySocType",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"TypesOfANewCircle",
                                    "tab 0\nwait 1\nrow tableView 2 0\nwait 1\nrow tableView 3\nwait 1\n",
                                    "getSocTypeList",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"CirclesToPostARunInto",
                                    "tab 3\nrow tableView 1 1\nwait 1\nrow tableView 0\nwait 1\ntap "
                                    "btnShare\ntap 分享到圈子\nwait 1\n",
                                    "findMySocs",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"AddressBookMatches",
                                    "tab 0\nwait 1\nrow tableView 1 0\nwait 1\ncontacts 晨跑者 "
                                    "13800138000\nrow tableView 1\nwait 1\n",
                                    "getPhoneBook",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}},
                      SecondAskCase{"MyActivities",
                                    "tab 3\nwait 1\nrow tableView 2 1\nwait 1\n",
                                    "getActivityListByUserId",
                                    "pull tableView down\n",
                                    "pull tableView down\n",
                                    "",
                                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A list, the way its next load ends and the pull that starts it. The road must leave the list
// loaded and in front, because the ending is put in place after it.
struct EndingCase {
    const char* name;
    std::string road;
    const char* opType;
    // How the list's load ends; nothing is an answer as the canned server gives it.
    const char* ending;
    // Run unchanged both for the load that ends as the case says and for the one that has to
    // follow it.
    const char* pull;
};

class PageEndingsSimTest : public ::testing::TestWithParam<EndingCase>, protected ScriptedPhone {};

// Every ending of a list's load lets the next pull ask again: none leaves the list shut.
TEST_P(PageEndingsSimTest, TheNextPullAsksAgain) {
    const EndingCase& c = GetParam();
    answerAsTheCannedServer();
    device.server().reply("getPostSupportUser", nineSupporters());
    run(std::string(loginScript) + c.road);
    FakeServer& server = device.server();
    const std::size_t before = server.commands(c.opType).size();
    // The answer is replaced after the road, so the list first opens on its normal one. Text other
    // than these two words keeps the canned answer, which is what the cases with an empty ending
    // rely on.
    if (std::string(c.ending) == "refused") {
        // A well-formed answer whose rt is 1, where the successful ones in these tests carry 0:
        // the request itself succeeds and the list has to recover from the refusal.
        server.reply(c.opType, FakeReply::xml("<rs><rt>1</rt></rs>"));
    } else if (std::string(c.ending) == "lost") {
        server.reply(c.opType, FakeReply::close());
    }
    // The long wait outlasts a request's time-out, which the network tests place after a wait of
    // 10 and by one of 16. The load is thus over before the second pull, and a list that still
    // ignores it has been left shut by the ending.
    run(std::string(c.pull) + "wait 1\nwait 16\n");
    ASSERT_TRUE(server.waitForCommands(c.opType, before + 1));
    run(std::string(c.pull) + "wait 1\n");
    EXPECT_TRUE(server.waitForCommands(c.opType, before + 2)) << "the list stays shut";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PageEndingsSimTest,
    ::testing::Values(
        EndingCase{"MembersRefused", ownCircleRoad + "row tableView 2\nwait 1\n", "findSocUsersBySocId",
                   "refused", "pull tableView down\n"},
        EndingCase{"CirclesToPostARunIntoRefused",
                   "tab 3\nrow tableView 1 1\nwait 1\nrow tableView 0\nwait 1\ntap btnShare\ntap "
                   "分享到圈子\nwait 1\n",
                   "findMySocs", "refused", "pull tableView down\n"},
        EndingCase{"SupportersRefused",
                   postRoad + "scroll tableView 1\nitem tableView[0,1].supportCollect 8\nwait 1\n",
                   "getPostSupportUser", "refused", "pull tableView down\n"},
        EndingCase{"MyActivitiesRefused", "tab 3\nwait 1\nrow tableView 2 1\nwait 1\n",
                   "getActivityListByUserId", "refused", "pull tableView down\n"},
        EndingCase{"MyActivitiesLost", "tab 3\nwait 1\nrow tableView 2 1\nwait 1\n",
                   "getActivityListByUserId", "lost", "pull tableView down\n"},
        EndingCase{"ActivitiesLost", "tab 2\nwait 1\n", "getActivityList", "lost", "pull tableView down\n"},
        EndingCase{"CircleTypesShown", "tab 0\nwait 1\nrow tableView 0 0\nwait 1\n", "getSocTypeList", "",
                   "pull tableView down\n"},
        EndingCase{"TypesOfANewCircleShown",
                   "tab 0\nwait 1\nrow tableView 2 0\nwait 1\nrow tableView 3\nwait 1\n", "getSocTypeList",
                   "", "pull tableView down\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// What makes the chat want its newest page: a script played while page 2 is held, without its own
// closing wait, which the test adds.
struct NewestAsker {
    const char* name;
    const char* asks;
};

class NewestPageSimTest : public ::testing::TestWithParam<NewestAsker>, protected ScriptedPhone {};

// A send or a push from the friend, while an older page of the chat is out, asks the newest page
// once that page has come, not over it.
TEST_P(NewestPageSimTest, WaitsForTheOlderPageOut) {
    answerAsTheCannedServer();
    run(std::string(loginScript) + "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n");
    FakeServer& server = device.server();
    // Opening the chat has already fetched page 1, so the pull asks page 2 and that answer is
    // held. The send or push then falls into the time when the page is out.
    run(std::string("net hold getIosMsgList\npull chatTableView down\nwait 1\n") + GetParam().asks +
        "wait 1\n");
    // The two asks are page 1 from the opening and the held page 2; a third one here would mean
    // that the newest page was asked over it.
    ASSERT_TRUE(server.waitForCommands("getIosMsgList", 2));
    EXPECT_EQ(server.commands("getIosMsgList").size(), 2u) << "asked over the older page";

    // Nothing is tapped or pulled after the release, so the third ask must come from the chat
    // itself, which has to remember that the newest page was wanted.
    run("net release getIosMsgList\nwait 1\n");
    ASSERT_TRUE(server.waitForCommands("getIosMsgList", 3));
    std::vector<std::string> pages;
    for (const auto& command : server.commands("getIosMsgList")) {
        pages.push_back(command.field("page"));
    }
    // Page 1 from the opening, page 2 from the pull, then page 1 again as the newest. A chat that
    // merely went on loading would end with 3.
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "1"}));
}

INSTANTIATE_TEST_SUITE_P(
    FriendChat, NewestPageSimTest,
    ::testing::Values(NewestAsker{"Send", "type inputText 晚上一起跑\ntap senderButton\n"},
                      NewestAsker{"Push",
                                  "push {\"type\":21,\"userId\":\"2002\",\"msg\":{\"userId\":\"2002\"}}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
