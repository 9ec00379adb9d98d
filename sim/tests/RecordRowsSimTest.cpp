#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScriptedPhone.h"

namespace {

// The runner's own circle as a circle list names it, with that logo of the server's and its
// background.
std::string ownCircleList(const std::string& server, const std::string& logo = "/vt/logo1.jpg") {
    return "<rs><soc><item><rt>0</rt><socId>3101</socId><socName>晨跑者俱乐部</socName><socLogo>" + server +
           logo + "</socLogo><backLogo>" + server +
           "/vt/back1.jpg</backLogo><countUser>36</countUser><cityName>杭州</cityName><regUserId>1001</"
           "regUserId>"
           "</item></soc></rs>";
}

// On the circle's home: a new logo picked and sent.
const std::string newLogo = "tap guildHead\ntap 从相册中选取\npick 1\nwait 1\nalert 0\nwait 1\n";
// The same on the home opened from a list, and back to the list.
const std::string newLogoFromTheList = "wait 1\n" + newLogo + "back\nwait 1\n";
const std::string toMyCircles = "tab 0\nwait 1\nrow tableView 0 1\nwait 1\n";
// The login screen at launch, a password reset asked for and held by the network.
const std::string resetHeldAtLaunch =
    "launch\ntap btnTabLogin\ntype tfUserPhone 13800138000\nnet hold noteResetPasswd\n"
    "tap replceBtn\nwait 0\n";
// The password typed and the login tapped.
const std::string passwordLogin = "type tfUserPassword runner123\ntap loginBtn\nwait 1\n";
// Logged in from there, then out from the profile tab.
const std::string passwordLoginThenLogout =
    passwordLogin + "tab 3\nwait 1\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n";
const std::string toTheRoom = toMyCircles + "row mineTableView 0\nwait 1\nrow tableView 4\nwait 1\n";
// A new nickname sent from the profile's editor and held by the network, back on the profile tab.
const std::string nicknameHeld =
    "tab 3\nwait 1\nrow tableView 0 1\nwait 1\nrow tableView 0 1\nwait 1\nclear textField\n"
    "type textField 夜跑者\nnet hold updateUserName\ntap btnOK\nwait 0\nback\nwait 1\nback\nwait 1\n";
// A new head picked from the album on the profile's editor, held by the network.
const std::string headPicked =
    "tab 3\nwait 1\nrow tableView 0 1\nwait 1\nrow tableView 3 1\nalert 1\nnet hold updateUserHead\npick 1\n"
    "wait 1\n";

// A record the server took, or an answer it gave, and what shows or goes out of it afterwards.
struct RecordRow {
    const char* name;
    // Whether `before` starts from the logged-in runner, else from the launch.
    bool asRunner;
    // Until the server has the command `awaited`.
    std::string before;
    const char* awaited;
    // From then on, ending on the screen that shows the outcome.
    std::string after;
    // A control of that screen, and what its line shows then; no control where only what goes
    // out tells.
    const char* control;
    const char* shownPart;
    // A field of the last command of that opType, when the outcome is what goes out.
    const char* sentOpType = nullptr;
    const char* sentField = nullptr;
    const char* sentValue = nullptr;
};

void PrintTo(const RecordRow& row, std::ostream* out) {
    *out << row.name;
}

class RecordRowsSimTest : public ::testing::Test,
                          protected ScriptedPhone,
                          public ::testing::WithParamInterface<RecordRow> {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>up/1.jpg</fileNames></rs>"));
        for (const char* picture : {"/vt/logo1.jpg", "/vt/back1.jpg", "/vt/head1.jpg", "/vt/head2.jpg"}) {
            serveCannedPage(picture);
        }
        // The room holds one message of the runner's own, drawn with the head it was sent with.
        server().reply("findChatSociatyList",
                       FakeReply::xml("<rs><item><userId>1001</userId><userName>晨跑者</userName><userLogo>" +
                                      server().baseUrl() +
                                      "/vt/head1.jpg</userLogo><userMsg>早</userMsg><type>0</type><sendTime>"
                                      "2016-05-06 07:10:00</sendTime></item></rs>"));
        const std::string list = ownCircleList(server().baseUrl());
        for (const char* opType : {"findMySocs", "getSocListBySocType", "findSocsBySocNameOrSocId"}) {
            server().reply(opType, FakeReply::xml(list));
        }
    }
    FakeServer& server() { return device.server(); }
};

// A list fetched again that still names the replaced logo keeps the one taken; a list naming
// another logo shows that one.
TEST_F(RecordRowsSimTest, ALogoTakenGivesWayToTheOneAListNamesSince) {
    run(std::string(loginScript) + toMyCircles + "row mineTableView 0\n" + newLogoFromTheList);
    ASSERT_TRUE(server().waitForCommands("updateSocInfoSetSocLogo", 1, Device::ioBoundSeconds));
    std::string shown = run("pull mineTableView down\nwait 1\nscreen\n");
    ASSERT_TRUE(server().waitForCommands("findMySocs", 2, Device::ioBoundSeconds));
    EXPECT_TRUE(shows(shown, "mineTableView[0,0].guildHead image \"\"")) << shown;

    server().reply("findMySocs", FakeReply::xml(ownCircleList(server().baseUrl(), "/vt/logo2.jpg")));
    serveCannedPage("/vt/logo2.jpg");
    shown = run("pull mineTableView down\nwait 1\nscreen\n");
    ASSERT_TRUE(server().waitForCommands("findMySocs", 3, Device::ioBoundSeconds));
    EXPECT_NE(lineOf(shown, "mineTableView[0,0].guildHead").find("/vt/logo2.jpg"), std::string::npos)
        << shown;
}

// Each row and screen that shows a record follows what the server took of it, and an answer that
// belongs to no user is told whoever logged in meanwhile.
TEST_P(RecordRowsSimTest, FollowsWhatTheServerTook) {
    const RecordRow& row = GetParam();
    run((row.asRunner ? loginScript : "") + row.before);
    ASSERT_TRUE(server().waitForCommands(row.awaited, 1, Device::ioBoundSeconds));
    const std::string shown = run(row.after + "screen\n");
    if (row.control) {
        EXPECT_NE(lineOf(shown, row.control).find(row.shownPart), std::string::npos) << shown;
    }
    if (row.sentOpType) {
        ASSERT_TRUE(server().waitForCommands(row.sentOpType, 1, Device::ioBoundSeconds));
        EXPECT_EQ(server().fieldValues(row.sentOpType, row.sentField).back(), row.sentValue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordRowsSimTest,
    ::testing::Values(
        RecordRow{"LogoOnMyCircles", true, toMyCircles + "row mineTableView 0\n" + newLogoFromTheList,
                  "updateSocInfoSetSocLogo", "", "mineTableView[0,0].guildHead", "image \"\""},
        RecordRow{"LogoOnTheCirclesOfAType", true,
                  "tab 0\nwait 1\nrow tableView 0 0\nwait 1\nrow tableView 0\nwait 1\nrow tableView 0\n" +
                      newLogoFromTheList,
                  "updateSocInfoSetSocLogo", "", "tableView[0,0].guildHead", "image \"\""},
        RecordRow{"LogoOnSearchResults", true,
                  "tab 0\nwait 1\nrow tableView 0 0\nwait 1\ntap serchBtn\ntype textField 晨跑\nwait 1\n"
                  "row tabLeView 0\n" +
                      newLogoFromTheList,
                  "updateSocInfoSetSocLogo", "", "tabLeView[0,0].guildHead", "image \"\""},
        // Neither list leaves room for another tab: the write is held until the list is open.
        RecordRow{
            "LogoOnTheCirclesToPostARunInto", true,
            toMyCircles + "row mineTableView 0\nwait 1\nnet hold updateSocInfoSetSocLogo\n" + newLogo +
                "back\nwait 1\nback\nwait 1\ntab 3\nrow tableView 1 1\nwait 1\nrow tableView 0\nwait 1\n"
                "tap btnShare\ntap 分享到圈子\nwait 1\n",
            "updateSocInfoSetSocLogo", "net release updateSocInfoSetSocLogo\nwait 1\n",
            "tableView[0,0].guildHead", "image \"\""},
        // A list opened after the logo was taken, from a server still naming the old one.
        RecordRow{"LogoOnAListOpenedSince", true, toMyCircles + "row mineTableView 0\n" + newLogoFromTheList,
                  "updateSocInfoSetSocLogo",
                  "back\nwait 1\nrow tableView 0 0\nwait 1\nrow tableView 0\nwait 1\n",
                  "tableView[0,0].guildHead", "image \"\""},
        RecordRow{
            "LogoOnAHomeOpenedSince", true, toMyCircles + "row mineTableView 0\n" + newLogoFromTheList,
            "updateSocInfoSetSocLogo",
            "back\nwait 1\nrow tableView 0 0\nwait 1\nrow tableView 0\nwait 1\nrow tableView 0\nwait 1\n",
            "guildHead", "image \"\""},
        RecordRow{
            "BackgroundOnAHomeOpenedSince", true,
            toMyCircles +
                "row mineTableView 0\nwait 1\ntap guildBackImg\ntap 从相册中选取\npick 1\nwait 1\nalert 0\n"
                "wait 1\nback\nwait 1\n",
            "updateSocInfoSetBackLogo",
            "back\nwait 1\nrow tableView 0 0\nwait 1\nrow tableView 0\nwait 1\nrow tableView 0\nwait 1\n",
            "guildBackImg", "image \"\""},
        // A chat's own rows already drawn, saved while the chat is in front.
        RecordRow{"OwnNicknameOnTheRoomsRows", true, nicknameHeld + toTheRoom, "updateUserName",
                  "net release updateUserName\nwait 1\n", "chatTableView[0,1].userName", "\"夜跑者\""},
        // Saved while the album is in front of the room.
        RecordRow{"OwnNicknameOnTheRoomsRowsUnderTheAlbum", true,
                  nicknameHeld + toTheRoom + "tap picBtn\nalert 1\n", "updateUserName",
                  "net release updateUserName\nwait 1\npick 0\nwait 1\n", "chatTableView[0,1].userName",
                  "\"夜跑者\""},
        RecordRow{"OwnNicknameOnTheFriendChatsRows", true,
                  nicknameHeld + "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n",
                  "updateUserName", "net release updateUserName\nwait 1\n", "chatTableView[0,3].userName",
                  "\"夜跑者\""},
        RecordRow{"OwnHeadOnTheRoomsRows", true, headPicked + "back\nwait 1\n" + toTheRoom, "updateUserHead",
                  "net release updateUserHead\nwait 1\n", "chatTableView[0,1].userHead", "/vt/head2.jpg\""},
        RecordRow{"NicknameSentFromTheRoom", true, nicknameHeld + toTheRoom, "updateUserName",
                  "net release updateUserName\nwait 1\ntype inputText 早上好\ntap senderButton\nwait 1\n",
                  nullptr, nullptr, "sendChatSociaty", "userName", "夜跑者"},
        RecordRow{
            "OwnHeadAmongThePostsSupporters", true,
            headPicked + "back\nwait 1\n" + toMyCircles +
                "row mineTableView 0\nwait 1\nrow tableView 3\nwait 1\nrow totalTable 0\nwait 1\n",
            "updateUserHead",
            "net release updateUserHead\nwait 1\ntap tableView[0,0].supportBtn\nwait 1\nscroll tableView 1\n",
            "tableView[0,1].supportHead", "/vt/head2.jpg\""},
        RecordRow{"PasswordResetAnsweredAfterALogin", false, resetHeldAtLaunch, "noteResetPasswd",
                  passwordLogin + "net release noteResetPasswd\nwait 0\n", "overlay",
                  "\"新密码已发送到你的手机\""},
        // A logout ends what was sent for its user, never the phone number's reset.
        RecordRow{"PasswordResetAnsweredAfterALogout", false, resetHeldAtLaunch, "noteResetPasswd",
                  passwordLoginThenLogout + "net release noteResetPasswd\nwait 0\n", "overlay",
                  "\"新密码已发送到你的手机\""},
        RecordRow{"PasswordResetAnsweredAfterALogoutAndALogin", false, resetHeldAtLaunch, "noteResetPasswd",
                  passwordLoginThenLogout + "tap btnTabLogin\ntype tfUserPhone 13800138000\n" +
                      passwordLogin + "net release noteResetPasswd\nwait 0\n",
                  "overlay", "\"新密码已发送到你的手机\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
