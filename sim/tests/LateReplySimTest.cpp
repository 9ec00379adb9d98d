/*
 * Holds server answers back while the runner goes on acting, then lets them land late and checks
 * what they may still change. The tests share one order: a stalling reply replaces the canned one,
 * the script sends the command, waitForCommands confirms that the server has it, and the answer is
 * let go after the phone has moved on. The situations are a logout before a save is answered, a
 * second pull during a refresh, and a member list that changes under a removal sheet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPhone.h"
#include "circles/GuildPersonListViewController.h"
#include "store/ZQFileCenter.h"

namespace {

// Waits bound real I/O, not the phone's time: a busy machine may take a while.

std::string user(const std::string& id, const std::string& name, const std::string& sign) {
    // The values go into the XML unescaped, so they must not hold markup characters; the same is
    // true of activities and members.
    return "<rs><rt>0</rt><userId>" + id + "</userId><userName>" + name + "</userName><sign>" + sign +
           "</sign></rs>";
}

class LateReplySimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    FakeServer& server() { return device.server(); }
};

TEST_F(LateReplySimTest, ALogoutBetweenASaveAndItsAnswerLeavesTheNextUsersRecordUntouched) {
    server().reply("phoneLogin", FakeReply::xml(user("1001", "晨跑者", "每天五公里")));
    server().reply("getUserInfoById", FakeReply::xml(user("1001", "晨跑者", "每天五公里")));
    server().reply("updateSgin", FakeReply::stall());
    run(std::string(loginScript) +
        "tab 3\nwait 1\n"
        "row tableView 0 1\nwait 1\n"
        "row tableView 1 1\nwait 1\n"
        "clear textField\ntype textField 甲的新签名\ntap btnOK\n");
    // The save must have reached the server before the logout below, or there would be no late
    // answer to test.
    ASSERT_TRUE(server().waitForCommands("updateSgin", 1, Device::ioBoundSeconds));

    // Back out of the editor and the list (whose refresh stalls too: its loading cover takes the
    // back button's touches, so the runner swipes back), log out, and the next runner logs in
    // while both of the first runner's answers are still to come.
    server().reply("getUserInfoById", FakeReply::stall());
    server().reply("phoneLogin", FakeReply::xml(user("2002", "林小跑", "越跑越快乐")));
    run("tap backBtn\nwait 1\nback\nwait 1\n"
        "scroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n"
        "tap btnTabLogin\ntype tfUserPhone 13900139000\ntype tfUserPassword runner456\ntap loginBtn\nwait "
        "1\n");
    server().reply("updateSgin", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // Carries the first runner's id and new signature, so if it were taken for the current user's,
    // the stored record would turn from 2002 to 1001 and fail the checks below.
    server().reply("getUserInfoById", FakeReply::xml(user("1001", "晨跑者", "甲的新签名")));
    server().releaseStalled();

    const std::string shown = run("wait 1\ntab 3\nwait 1\nscreen\n");
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->userId.text(), "2002");
    EXPECT_EQ(stored->userName.text(), "林小跑");
    EXPECT_EQ(stored->sign.text(), "越跑越快乐");
    EXPECT_NE(shown.find("越跑越快乐"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("甲的新签名"), std::string::npos) << shown;
    // The success message belongs to the first runner's save and must not appear to the second.
    EXPECT_EQ(shown.find("修改成功"), std::string::npos) << shown;
}

std::string activities(const std::vector<std::string>& titles) {
    std::string items;
    for (const auto& title : titles) {
        // The title travels in an element spelled acitivity; the check of the row's title below
        // depends on that spelling.
        items += "<item><rt>0</rt><acitivity>" + title + "</acitivity><realPrice>0</realPrice></item>";
    }
    return "<rs>" + items + "</rs>";
}

TEST_F(LateReplySimTest, OfTwoPullsOfTheActivitiesTheSecondWaitsForTheFirstAnswer) {
    server().reply("phoneLogin", FakeReply::xml(user("1001", "晨跑者", "每天五公里")));
    server().reply("getActivityList", FakeReply::xml(activities({"城市夜跑"})));
    run(std::string(loginScript) + "tab 2\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands("getActivityList", 1, Device::ioBoundSeconds));

    server().reply("getActivityList", FakeReply::stall());
    run("pull tableView down\nwait 0\n");
    // Two commands: the load on opening the tab, already answered, and the first pull, now held.
    ASSERT_TRUE(server().waitForCommands("getActivityList", 2, Device::ioBoundSeconds));
    run("pull tableView down\nwait 0\n");
    // Still two, so the second pull sent nothing while the first was unanswered.
    EXPECT_EQ(server().commands("getActivityList").size(), 2u);
    server().answerStalled("getActivityList", 1, FakeReply::xml(activities({"湖边慢跑", "山路越野"})));

    const std::string shown = run("wait 1\nscreen\n");
    EXPECT_NE(shown.find("tableView table \"2 rows\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("tableView[0,0].title label \"湖边慢跑\""), std::string::npos) << shown;
}

std::string members(const std::vector<std::string>& ids) {
    std::string items;
    for (const auto& id : ids) {
        items += "<item><rt>0</rt><userId>" + id + "</userId><userName>跑者" + id + "</userName></item>";
    }
    return "<rs><soc>" + items + "</soc></rs>";
}

struct SheetCase {
    const char* name;
    // The ids the held refresh answers with. There must be three, as the test waits for the table
    // to shrink from four rows to three.
    std::vector<std::string> refreshed;
    // The ids that outSoc must name, in order; empty when no removal may be sent.
    std::vector<std::string> removed;
};

// Takes the parameter through WithParamInterface because LateReplySimTest already derives from
// Test, and TestWithParam would bring in a second Test base.
class MemberSheetSimTest : public LateReplySimTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(MemberSheetSimTest, ARefreshLandingUnderTheRemovalSheetRemovesThePersonSwipedOrNobody) {
    // One fragment serves both the list of circles and the circle's own page. Its regUserId is the
    // user logged in, which makes the runner the owner.
    const char* circle =
        "<rt>0</rt><socId>3101</socId><socName>晨跑者俱乐部</socName><regUserId>1001</"
        "regUserId><countUser>4</countUser>";
    server().reply("phoneLogin", FakeReply::xml(user("1001", "晨跑者", "每天五公里")));
    server().reply("findMySocs",
                   FakeReply::xml(std::string("<rs><soc><item>") + circle + "</item></soc></rs>"));
    server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + circle + "</rs>"));
    server().reply("findSocUsersBySocId", FakeReply::xml(members({"1001", "2002", "2003", "2004"})));
    server().reply("outSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\nrow tableView 2\nwait 1\n");
    auto* list = dynamic_cast<GuildPersonListViewController*>(device.topScreen());
    ASSERT_NE(list, nullptr) << device.topScreenName();
    ASSERT_EQ(list->tableView->numberOfRowsInSection(0), 4);

    // The owner pulls for a refresh, then swipes the last member; the refresh lands under the sheet.
    server().reply("findSocUsersBySocId", FakeReply::stall());
    run("pull tableView down\n");
    ASSERT_TRUE(server().waitForCommands("findSocUsersBySocId", 2, Device::ioBoundSeconds));
    // Row 3 is 2004 in the list shown now; the answer that changes the rows comes after the sheet
    // is open.
    run("swipe tableView 3\n");
    server().answerStalled("findSocUsersBySocId", 1, FakeReply::xml(members(GetParam().refreshed)));
    run("wait 0\n");
    // Proves that the refresh has landed before the sheet is answered; otherwise the tap would act
    // on the old list and the test would show nothing.
    ASSERT_EQ(list->tableView->numberOfRowsInSection(0), 3);

    run("tap 剔除圈子\nwait 1\n");
    // With nobody to remove there is no command to wait for; the wait after this block gives an
    // unwanted one time to arrive before the comparison.
    if (!GetParam().removed.empty()) {
        ASSERT_TRUE(server().waitForCommands("outSoc", 1, Device::ioBoundSeconds));
    }
    run("wait 1\n");
    EXPECT_EQ(server().fieldValues("outSoc", "userId"), GetParam().removed);
}

// In Moved, 2004 goes from row 3 to row 1 and must still be the one removed, which a remembered
// row number would miss, as row 3 no longer exists. In Gone, 2004 has left the list, so confirming
// the sheet must send no outSoc at all.
INSTANTIATE_TEST_SUITE_P(Refreshes, MemberSheetSimTest,
                         ::testing::Values(SheetCase{"Moved", {"1001", "2004", "2002"}, {"2004"}},
                                           SheetCase{"Gone", {"1001", "2002", "2003"}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
