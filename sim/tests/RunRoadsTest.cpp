#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "EventScript.h"
#include "Phone.h"
#include "ScriptedPhone.h"
#include "kit/foundation/UserDefaults.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/src/store/OldTrackFile.h"
#include "tests/support/Device.h"

namespace {

constexpr const char* upload = "addSportsDiaryRecord";
constexpr const char* stored = "<rs><rt>0</rt><sportId>9003</sportId><distance>300.0</distance></rs>";
constexpr const char* resendText = "运动数据上传失败，是否重试？选择取消将放弃这次运动。";
constexpr const char* resumeText = "上次运动没有正常结束,是否继续？";
// The profile tab's logout and its confirmation.
constexpr const char* logOut =
    "tab 3\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n";

// A short run on the run tab: Go, the countdown, two fixes, pause and stop.
constexpr const char* shortRun =
    "tap btnGo\n"
    "wait 4\n"
    "fix 31.2300 121.4700 5\n"
    "wait 5\n"
    "fix 31.2310 121.4710 5\n"
    "tap btnGo\n"
    "tap doBtnStop\n";

std::size_t occurrences(const std::string& shown, const std::string& text) {
    std::size_t count = 0;
    for (auto at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1)) {
        ++count;
    }
    return count;
}

// How `screen` prints the confirmation dialog asking it.
std::string questionLine(const std::string& text) {
    return "lbText label \"" + text + "\"";
}

// The roads of a runner's phone, driven through appsim's events against the test's server.
class RunRoadsTest : public ::testing::Test {
  protected:
    void logIn() {
        UserInfo user;
        user.userId = "1001";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        kit::UserDefaults::standardUserDefaults().setBool("IsUserLogin", true);
    }

    void run(const std::string& script) { ASSERT_EQ(failures(script), 0u) << output.str(); }
    // How many of the events could not be carried out.
    std::size_t failures(const std::string& script) {
        std::istringstream in(script);
        return EventScript(phone, output).run(in);
    }
    // The login screen, as a person fills it; the server names the user.
    void logInThroughTheScreen(const std::string& userId) {
        server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>" + userId + "</userId></rs>"));
        run("tap btnTabLogin\ntype tfUserPhone 13800138000\ntype tfUserPassword runner123\ntap "
            "loginBtn\nwait 1\n");
    }

    // The server the application talks to: the device's, unless the test started one that keeps
    // its connections alive.
    FakeServer& server() { return keptAlive ? *keptAlive : device.server(); }

    std::vector<std::string> runsSent() {
        std::vector<std::string> runs;
        for (const auto& command : server().commands(upload)) {
            runs.push_back(command.field("startTime"));
        }
        return runs;
    }

    std::size_t offers(const std::string& question = resendText) const {
        return occurrences(output.str(), question);
    }

    Device device;
    Phone phone;
    // Stopped before the phone goes, so no request of the phone outlives it.
    std::unique_ptr<FakeServer> keptAlive;
    std::ostringstream output;
};

TEST_F(RunRoadsTest, ARunStoppedWhileAnEarlierUploadIsUnansweredIsOfferedAndSentAtTheNextStart) {
    logIn();
    device.server().reply(upload, FakeReply::stall());
    run(std::string("launch\ntab 1\n") + shortRun + "wait 2\n" + shortRun + "wait 1\n");
    ASSERT_TRUE(device.server().waitForCommands(upload, 2));
    const std::vector<std::string> stopped = runsSent();
    ASSERT_NE(stopped[0], stopped[1]);

    device.server().reply(upload, FakeReply::xml(stored));
    run("relaunch\ntab 1\nscreen\ntap btnOK\nscreen\ntap btnOK\nwait 1\nscreen\n");
    ASSERT_TRUE(device.server().waitForCommands(upload, 4));
    // Both resends go out side by side, so the server may take them in either order.
    const std::vector<std::string> sent = runsSent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(sent.begin() + 2, sent.end()),
                ::testing::UnorderedElementsAre(stopped[0], stopped[1]));
    EXPECT_EQ(offers(), 2u) << output.str();
    EXPECT_NE(output.str().rfind("screen RecordDetailsViewController"), std::string::npos) << output.str();

    output.str("");
    run("relaunch\ntab 1\nscreen\n");
    EXPECT_EQ(offers(), 0u) << output.str();
}

TEST_F(RunRoadsTest, AKillRightAfterStopLosesNoRun) {
    logIn();
    device.server().reply(upload, FakeReply::stall());
    run(std::string("launch\ntab 1\n") + shortRun + "relaunch\n");

    device.server().reply(upload, FakeReply::xml(stored));
    run("tab 1\nscreen\ntap btnOK\nwait 1\nscreen\n");
    EXPECT_EQ(offers(), 1u) << output.str();
    const std::vector<std::string> sent = runsSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), sent.front());
    EXPECT_NE(output.str().rfind("screen RecordDetailsViewController"), std::string::npos) << output.str();
}

// A run of a dozen fixes to the north-east, stopped, after a login through the screen.
std::string loggedInRun() {
    std::string script =
        "launch\n"
        "tap btnTabLogin\n"
        "type tfUserPhone 13800138000\n"
        "type tfUserPassword runner123\n"
        "tap loginBtn\n"
        "wait 1\n"
        "tab 1\n"
        "tap btnGo\n"
        "wait 4\n";
    for (int i = 0; i < 12; ++i) {
        script +=
            "fix 31." + std::to_string(2300 + 10 * i) + " 121." + std::to_string(4700 + 10 * i) + " 5\n";
        script += "wait 5\n";
    }
    return script + "tap btnGo\ntap doBtnStop\n";
}

TEST_F(RunRoadsTest, ARunWhoseUploadWasCutByARelaunchIsSentByTheResendQuestion) {
    device.server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId></rs>"));
    device.server().reply(upload, FakeReply::stall());
    run(loggedInRun() + "wait 1\n");
    ASSERT_TRUE(device.server().waitForCommands(upload, 1));

    device.server().reply(upload, FakeReply::xml(stored));
    run("relaunch\nwait 1\ntab 1\nscreen\ntap btnOK\nwait 1\nscreen\n");
    EXPECT_EQ(offers(), 1u) << output.str();
    ASSERT_TRUE(device.server().waitForCommands(upload, 2, 30)) << output.str();
    const std::vector<std::string> sent = runsSent();
    EXPECT_EQ(sent.back(), sent.front());
    run("wait 1\nscreen\n");
    EXPECT_NE(output.str().rfind("screen RecordDetailsViewController"), std::string::npos) << output.str();
}

// Killed straight after the stop, the upload may not even have left. The run is offered at the
// next start, and its resend's answer, however long the server takes over it, is taken before a
// wait moves the clock past the request's time-out.
TEST_F(RunRoadsTest, ARunKilledRightAfterItsStopIsSentByTheResendQuestionThoughTheServerIsSlow) {
    device.server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId></rs>"));
    device.server().reply(upload, FakeReply::late(std::chrono::milliseconds(400), FakeReply::xml(stored)));
    run(loggedInRun() + "relaunch\nwait 1\ntab 1\nscreen\ntap btnOK\nwait 20\nscreen\n");
    EXPECT_EQ(offers(), 1u) << output.str();
    const std::vector<std::string> sent = runsSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent, ::testing::Each(sent.front()));
    EXPECT_EQ(output.str().find("网络不给力"), std::string::npos) << output.str();
    EXPECT_NE(output.str().rfind("screen RecordDetailsViewController"), std::string::npos) << output.str();
}

// What became of a run's first upload when the process was killed right after its stop.
struct KilledUploadCase {
    const char* name;
    // The server keeps connections alive, so the resend may go out on one opened before the kill.
    bool keepConnections;
    // The server answers the first upload while the process is being killed; else it holds it.
    bool answeredDuringKill;
};

class KilledUploadTest : public RunRoadsTest, public ::testing::WithParamInterface<KilledUploadCase> {};

// The first upload reached the server and the kill came before any answer was taken: the next
// start offers the run, and its resend reaches the server and opens the run's details.
TEST_P(KilledUploadTest, TheResendAfterTheRelaunchReachesTheServer) {
    if (GetParam().keepConnections) {
        keptAlive = std::make_unique<FakeServer>(true);
    }
    server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId></rs>"));
    server().reply(upload, FakeReply::stall());
    run(loggedInRun());
    ASSERT_TRUE(server().waitForCommands(upload, 1));

    server().reply(upload, FakeReply::xml(stored));
    if (GetParam().answeredDuringKill) {
        server().answerStalled(upload, 0, FakeReply::xml(stored));
    }
    run("relaunch\nwait 1\ntab 1\nscreen\ntap 确定\n");
    EXPECT_EQ(offers(), 1u) << output.str();
    ASSERT_TRUE(server().waitForCommands(upload, 2)) << output.str();
    // The killed process's upload is not waited for: its client is gone.
    server().releaseStalled();
    run("wait 1\nscreen\n");
    const std::vector<std::string> sent = runsSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back(), sent.front());
    EXPECT_NE(output.str().rfind("screen RecordDetailsViewController"), std::string::npos) << output.str();

    output.str("");
    run("relaunch\ntab 1\nscreen\n");
    EXPECT_EQ(offers(), 0u) << output.str();
}

INSTANTIATE_TEST_SUITE_P(
    RunRoads, KilledUploadTest,
    ::testing::Values(KilledUploadCase{"HeldUnanswered", false, false},
                      KilledUploadCase{"HeldOnAKeptAliveConnection", true, false},
                      KilledUploadCase{"AnsweredDuringTheKill", false, true},
                      KilledUploadCase{"AnsweredDuringTheKillOnAKeptAliveConnection", true, true}),
    [](const ::testing::TestParamInfo<KilledUploadCase>& info) { return std::string(info.param.name); });

TEST_F(RunRoadsTest, AUserWhoseIdHasLeadingZerosIsOfferedTheirRefusedRunAtTheNextStart) {
    device.server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>007</userId></rs>"));
    device.server().reply(upload, FakeReply::xml("<rs><rt>1</rt></rs>"));
    run(loggedInRun() + "wait 1\nscreen\ntap cancelBtn\n");
    ASSERT_TRUE(device.server().waitForCommands(upload, 1));
    const ReceivedCommand refused = device.server().commands(upload).front();
    EXPECT_EQ(refused.field("userId"), "007");
    EXPECT_NE(refused.field("record").find("\"userId\":\"007\""), std::string::npos);
    EXPECT_EQ(offers(), 1u) << output.str();

    device.server().reply(upload, FakeReply::xml(stored));
    run("relaunch\ntab 1\nscreen\ntap btnOK\nwait 1\n");
    EXPECT_EQ(offers(), 2u) << output.str();
    ASSERT_TRUE(device.server().waitForCommands(upload, 2, 30));
    EXPECT_EQ(runsSent().back(), runsSent().front());
}

// The phone keeps its track file of the old layout, whose user column holds "007" and "7" alike
// as 7. 007's refused run and 007's run cut by a logout are asked of 007 alone, never of 7, and
// the refused run goes again under 007.
TEST_F(RunRoadsTest, InAnOldTrackFileUser7IsNeverAskedAbout007sRuns) {
    ASSERT_TRUE(OldTrackFile::write());
    device.server().reply(upload, FakeReply::xml("<rs><rt>1</rt></rs>"));
    run("launch\n");
    logInThroughTheScreen("007");
    run(std::string("tab 1\n") + shortRun + "wait 1\nscreen\ntap cancelBtn\n" +
        "tap btnGo\nwait 4\nfix 31.2320 121.4720 5\nwait 5\nfix 31.2330 121.4730 5\n" + logOut);
    ASSERT_EQ(device.server().commands(upload).size(), 1u) << output.str();
    EXPECT_EQ(offers(), 1u) << output.str();

    logInThroughTheScreen("7");
    run("tab 1\nscreen\n");
    EXPECT_EQ(offers(), 1u) << output.str();
    EXPECT_EQ(offers(resumeText), 0u) << output.str();

    device.server().reply(upload, FakeReply::xml(stored));
    run(logOut);
    logInThroughTheScreen("007");
    run("tab 1\nscreen\ntap btnOK\nscreen\ntap btnOK\nwait 1\n");
    EXPECT_EQ(offers(resumeText), 1u) << output.str();
    EXPECT_EQ(offers(), 2u) << output.str();
    const std::vector<ReceivedCommand> sent = device.server().commands(upload);
    ASSERT_EQ(sent.size(), 2u) << output.str();
    EXPECT_EQ(sent[1].field("userId"), "007");
    EXPECT_EQ(sent[1].field("startTime"), sent[0].field("startTime"));
    EXPECT_NE(sent[1].field("record").find("\"userId\":\"007\""), std::string::npos)
        << sent[1].field("record");
    EXPECT_EQ(sent[1].field("record").find("\"userId\":\"7\""), std::string::npos) << sent[1].field("record");
}

// An upload that times out while the logout question stands on the profile tab leaves that
// question to the runner; the resend question is asked once it is answered, on the run tab.
TEST_F(RunRoadsTest, AnUploadFailingUnderTheLogoutQuestionAsksAfterIt) {
    logIn();
    device.server().reply(upload, FakeReply::stall());
    run(std::string("launch\ntab 1\n") + shortRun +
        "tab 3\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\nwait 16\nscreen\n");
    EXPECT_TRUE(output.str().find("确定退出") != std::string::npos) << output.str();
    EXPECT_EQ(offers(), 0u) << output.str();

    device.server().reply(upload, FakeReply::xml(stored));
    run("tap cancelBtn\ntab 1\nscreen\ntap btnOK\nwait 1\nscreen\n");
    EXPECT_EQ(offers(), 1u) << output.str();
    const std::vector<std::string> sent = runsSent();
    ASSERT_EQ(sent.size(), 2u) << output.str();
    EXPECT_EQ(sent[1], sent[0]);
    EXPECT_NE(output.str().rfind("screen RecordDetailsViewController"), std::string::npos) << output.str();
}

// A run an older version left unfinished under the number 7 (it kept "007" so) is offered to the
// runner 007 who was stored when this version first opened the file, and sent under 007.
TEST_F(RunRoadsTest, AnOlderVersionsUnfinishedRunIsOfferedToTheRunnerWhoUpgrades) {
    ASSERT_TRUE(OldTrackFile::write(
        "INSERT INTO tbRecord (sportCode, userId, lat, lon, isPause, sumLoc, lastTime, lastPlace, sumTime, "
        "spare1, spare2, spare3, spare4) VALUES "
        "(1462143660000, '007', 31.23, 121.47, 0, 0, 1462143660000, '', 0, '0', '0.0', '0', ''), "
        "(1462143660000, '007', 31.2327, 121.47, 1, 300, 1462143720000, '', 60000, '0', '0.0', '80', '')"));
    UserInfo user;
    user.userId = "007";
    ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    kit::UserDefaults::standardUserDefaults().setBool("IsUserLogin", true);
    device.server().reply(upload, FakeReply::xml(stored));
    run("launch\ntab 1\nscreen\ntap btnOK\ntap btnGo\nwait 4\ntap btnGo\ntap doBtnStop\nwait 1\n");
    EXPECT_EQ(offers(resumeText), 1u) << output.str();
    const std::vector<ReceivedCommand> sent = device.server().commands(upload);
    ASSERT_EQ(sent.size(), 1u) << output.str();
    EXPECT_EQ(sent[0].field("userId"), "007");
    EXPECT_EQ(sent[0].field("startTime"), "1462143660000");
    EXPECT_NE(sent[0].field("record").find("\"userId\":\"007\""), std::string::npos)
        << sent[0].field("record");
}

// An earlier run's upload that times out while a new run is going asks nothing over it: pause and
// stop stay within reach, and the question comes at the stop.
TEST_F(RunRoadsTest, AnEarlierRunsResendQuestionWaitsForTheRunningRunsStop) {
    logIn();
    device.server().reply(upload, FakeReply::stall());
    run(std::string("launch\ntab 1\n") + shortRun);
    ASSERT_TRUE(device.server().waitForCommands(upload, 1));
    device.server().reply(upload, FakeReply::xml(stored));
    run("tap btnGo\nwait 4\nfix 31.2320 121.4720 5\nwait 12\nscreen\n");
    EXPECT_EQ(offers(), 0u) << output.str();

    run("tap btnGo\ntap doBtnStop\nscreen\n");
    EXPECT_EQ(offers(), 1u) << output.str();
    run("tap btnOK\nwait 1\nscreen\n");
    const std::vector<std::string> sent = runsSent();
    ASSERT_EQ(sent.size(), 3u) << output.str();
    // The new run and the resend go out side by side, so the server may take them in either order.
    EXPECT_THAT(std::vector<std::string>(sent.begin() + 1, sent.end()),
                ::testing::UnorderedElementsAre(sent[0], ::testing::Ne(sent[0])));
    EXPECT_NE(output.str().rfind("screen RecordDetailsViewController"), std::string::npos) << output.str();
}

TEST_F(RunRoadsTest, InTheBackgroundARunKeepsRecordingItsFixes) {
    logIn();
    device.server().reply(upload, FakeReply::xml(stored));
    run("launch\ntab 1\ntap btnGo\nwait 4\nfix 31.2300 121.4700 5\nbackground\nwait 5\n"
        "fix 31.2310 121.4710 5\nwait 5\nfix 31.2320 121.4720 5\nforeground\ntap btnGo\ntap doBtnStop\nwait "
        "1\n");
    const std::vector<ReceivedCommand> sent = device.server().commands(upload);
    ASSERT_EQ(sent.size(), 1u) << output.str();
    // Two legs of about 145 m each, both walked in the background.
    EXPECT_NEAR(std::stod(sent.front().field("distance")), 290, 10) << sent.front().raw;
}

// Killed mid-run: the question of the next start stands over the run tab, and Go under it
// cannot be tapped. The question comes again until answered; OK continues the killed run, which
// is then sent with its rows of before the kill.
TEST_F(RunRoadsTest, GoCannotBeTappedWhileTheResumeQuestionStands) {
    logIn();
    device.server().reply(upload, FakeReply::xml(stored));
    run("launch\ntab 1\ntap btnGo\nwait 4\nfix 31.2300 121.4700 5\nwait 5\nfix 31.2310 121.4710 5\nwait 5\n");

    EXPECT_EQ(failures("relaunch\ntab 1\nscreen\ntap btnGo\n"), 1u) << output.str();
    EXPECT_NE(output.str().find("covered by modalBackdrop"), std::string::npos) << output.str();
    run("relaunch\ntab 1\nscreen\n");
    EXPECT_EQ(offers(resumeText), 2u) << output.str();

    run("tap btnOK\ntap btnGo\nwait 4\nfix 31.2320 121.4720 5\nwait 5\ntap btnGo\ntap doBtnStop\nwait 1\n");
    const std::vector<ReceivedCommand> sent = device.server().commands(upload);
    ASSERT_EQ(sent.size(), 1u) << output.str();
    const std::string record = sent[0].field("record");
    EXPECT_NE(record.find("\"lat\":31.231,"), std::string::npos) << record;
    EXPECT_NE(record.find("\"lat\":31.232,"), std::string::npos) << record;
}

// A logs out mid-run, B logs in and records a run: A's next login offers A's run, which goes on
// under its own id and is sent for A.
TEST_F(RunRoadsTest, ARunCutByALogoutIsOfferedToItsRunnerAfterAnotherUsersRun) {
    device.server().reply(upload, FakeReply::xml(stored));
    run("launch\n");
    logInThroughTheScreen("1001");
    run(std::string("tab 1\ntap btnGo\nwait 4\nfix 31.2300 121.4700 5\nwait 5\nfix 31.2310 121.4710 5\n") +
        logOut);

    logInThroughTheScreen("2002");
    // Its upload opens the run's details; back on the tab frame, B logs out.
    run(std::string("tab 1\nscreen\n") + shortRun + "wait 1\nback\nwait 1\n" + logOut);
    EXPECT_EQ(offers(resumeText), 0u) << output.str();

    logInThroughTheScreen("1001");
    run("tab 1\nscreen\ntap btnOK\ntap btnGo\nwait 4\nfix 31.2320 121.4720 5\nwait 5\ntap btnGo\ntap "
        "doBtnStop\n"
        "wait 1\n");
    EXPECT_EQ(offers(resumeText), 1u) << output.str();
    const std::vector<ReceivedCommand> sent = device.server().commands(upload);
    ASSERT_EQ(sent.size(), 2u) << output.str();
    EXPECT_EQ(sent[0].field("userId"), "2002");
    EXPECT_EQ(sent[1].field("userId"), "1001");
    // A's run started before B's, and keeps its rows of before the logout.
    EXPECT_LT(std::stoll(sent[1].field("startTime")), std::stoll(sent[0].field("startTime")));
    EXPECT_NE(sent[1].field("record").find("\"lat\":31.231,"), std::string::npos) << sent[1].field("record");
}

// A reply without a code is the command's first refusal: its dialog, and the countdown ends.
TEST_F(RunRoadsTest, ARegistrationCodeReplyWithoutResultIsToldAsRefused) {
    device.server().reply("getRegistNote", FakeReply::xml("<rs><msg>sent</msg></rs>"));
    run("launch\ntype tfUserPhone 13800138000\ntap getRegisterBtn\nwait 1\nscreen\n");
    const std::string shown = output.str();
    EXPECT_NE(shown.find("lbText label \"短信发送失败\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("验证码已发送"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("getRegisterTime label \"59 秒\""), std::string::npos) << shown;
    EXPECT_EQ(device.server().commands("getRegistNote").size(), 1u);
}

// Questions of the shared confirmation dialog on the canned server's answers, with the run's
// upload left to each test.
class QuestionRoadsTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override { answerAsTheCannedServer(); }
};

// A stopped run's upload fails while another screen's question stands, and that question is then
// left unanswered: cancelled, or popped with its screen by the back gesture.
struct OtherQuestion {
    const char* name;
    // From the tab frame to the question.
    const char* ask;
    const char* text;
    // Away from it, back to the tab frame.
    const char* leave;
};

class QuestionBehindAnotherTest : public QuestionRoadsTest,
                                  public ::testing::WithParamInterface<OtherQuestion> {};

// However the other question goes, the line goes on: the resend question stands on the run tab
// once it is shown, before any run can start under it, and sends the run again.
TEST_P(QuestionBehindAnotherTest, TheResendQuestionIsAskedOnTheRunTabOnceTheOtherIsLeft) {
    const OtherQuestion& other = GetParam();
    device.server().reply(upload, FakeReply::stall());
    run(std::string(loginScript) + "tab 1\n" + shortRun);
    const std::string asked = run(std::string(other.ask) + "wait 16\nscreen\n");
    EXPECT_TRUE(shows(asked, questionLine(other.text))) << asked;
    EXPECT_EQ(occurrences(asked, questionLine(resendText)), 0u) << asked;

    const std::string left = run(std::string(other.leave) + "screen\n");
    EXPECT_EQ(lineOf(left, "lbText"), "") << left;

    device.server().reply(upload, FakeReply::xml(stored));
    const std::string runTab = run("tab 1\nscreen\n");
    EXPECT_TRUE(shows(runTab, questionLine(resendText))) << runTab;
    EXPECT_NE(refusalOf("tap btnGo").find("covered by modalBackdrop"), std::string::npos);
    const std::string resent = run("tap btnOK\nwait 1\nscreen\n");
    EXPECT_NE(resent.rfind("screen RecordDetailsViewController"), std::string::npos) << resent;
    const auto sent = device.server().commands(upload);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("startTime"), sent[0].field("startTime"));
}

constexpr const char* logoutQuestion = "tab 3\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\n";
constexpr const char* signUpQuestion = "tab 2\nwait 1\nrow tableView 0\nwait 1\ntap btnJoin\n";

INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionBehindAnotherTest,
    ::testing::Values(
        OtherQuestion{"LogoutCancelled", logoutQuestion, "确定退出", "tap cancelBtn\n"},
        OtherQuestion{"SignUpCancelled", signUpQuestion, "确定参加活动?", "tap cancelBtn\nback\n"},
        OtherQuestion{"SignUpPoppedByTheBackGesture", signUpQuestion, "确定参加活动?", "back\n"}),
    [](const ::testing::TestParamInfo<OtherQuestion>& info) { return std::string(info.param.name); });

// Each question stands on its own tab: the run tab shown under the logout question asks the
// resend question there, and the logout question stands again when its tab is back.
TEST_F(QuestionRoadsTest, EachTabShownAsksItsOwnQuestion) {
    device.server().reply(upload, FakeReply::stall());
    run(std::string(loginScript) + "tab 1\n" + shortRun + logoutQuestion + "wait 16\n");
    const std::string runTab = run("tab 1\nscreen\n");
    EXPECT_TRUE(shows(runTab, questionLine(resendText))) << runTab;
    EXPECT_EQ(occurrences(runTab, questionLine("确定退出")), 0u) << runTab;

    const std::string profileTab = run("tab 3\nscreen\n");
    EXPECT_TRUE(shows(profileTab, questionLine("确定退出"))) << profileTab;
    const std::string again = run("tap cancelBtn\ntab 1\nscreen\ntap cancelBtn\nscreen\n");
    EXPECT_EQ(occurrences(again, questionLine(resendText)), 1u) << again;
    EXPECT_EQ(lineOf(again, "lbText"), "") << again;
    EXPECT_EQ(device.server().commands(upload).size(), 1u) << "the resend was declined";
}

// The first run's upload answers while the second is going, so its details wait for that stop
// and open under the second run's: each has the tab strip while it is in front.
TEST_F(QuestionRoadsTest, EachStackedRunDetailsScreenHasItsTabStrip) {
    run(std::string(loginScript) + "tab 1\nnet hold " + upload + "\n" + shortRun + "wait 1\n" +
        "tap btnGo\nwait 4\nfix 31.2320 121.4720 5\nnet release " + upload + "\nwait 5\n");
    const std::string over = run("tap btnGo\ntap doBtnStop\nwait 1\nscreen\n");
    EXPECT_NE(over.rfind("screen RecordDetailsViewController"), std::string::npos) << over;
    EXPECT_TRUE(shows(over, "scrollImg image \"\"")) << over;

    const std::string under = run("tap 详情\nback\nscreen\ntap 图表\nscreen\n");
    EXPECT_EQ(occurrences(under, "screen RecordDetailsViewController"), 2u) << under;
    EXPECT_EQ(occurrences(under, "scrollImg image \"\""), 2u) << under;
    const std::string chart = lineOf(under, "runChartWeb");
    EXPECT_EQ(chart.find("[off screen]"), std::string::npos) << under;

    const std::string runTab = run("back\nscreen\n");
    EXPECT_NE(runTab.rfind("screen HomePageViewController"), std::string::npos) << runTab;
}

// The run tab of a runner logged in on the login screen, whose runs the server stores.
class RunPanelSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        device.server().reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId></rs>"));
        device.server().reply(upload, FakeReply::xml(stored));
    }
};

// After a run and its details, Go of a new run: every figure of the panel and of the small strip
// reads zero from the tap, through the countdown, until the new run's first accepted fix.
TEST_F(RunPanelSimTest, ANewRunStartsFromZeroOnTheScreen) {
    run(std::string(loginScript) + "tab 1\n" + shortRun + "wait 1\nback\nwait 1\n");
    const std::string before = run("screen\n");
    ASSERT_NE(lineOf(before, "smallDistanceLab").find("\"0.15 Km\""), std::string::npos) << before;

    const std::string atGo = run("tap btnGo\nscreen\nwait 3\nscreen\n");
    const std::pair<const char*, const char*> zeros[] = {
        {"lbSpeed", "0 KM/h"},        {"lbDistance", "0 Km"},    {"lbCalore", "0 Ka"},
        {"smallDistanceLab", "0 Km"}, {"upTimeLab", "00:00:00"}, {"upSmallLab", "00:00:00"}};
    for (const std::string& shown : {atGo.substr(0, atGo.rfind("screen ")), atGo}) {
        for (const auto& [label, zero] : zeros) {
            EXPECT_NE(lineOf(shown, label).find(std::string("\"") + zero + "\""), std::string::npos)
                << label << "\n"
                << shown;
        }
    }
}

// Folded (six seconds after Go), the big clock and the figures leave the screen and the small
// strip shows the run; unfolded, they are back and the strip's labels hide.
TEST_F(RunPanelSimTest, TheFoldMovesThePanelOffTheScreen) {
    run(std::string(loginScript) + "tab 1\ntap btnGo\nwait 4\nfix 31.2300 121.4700 5\nwait 3\n");
    struct Placed {
        const char* view;
        bool inViewFolded;
    };
    const Placed views[] = {{"upTimeLab", false}, {"lbSpeed", false},   {"lbDistance", false},
                            {"lbCalore", false},  {"upSmallLab", true}, {"smallDistanceLab", true}};
    const auto inView = [](const std::string& line) {
        return !line.empty() && line.find("off screen") == std::string::npos &&
               line.find("covered by") == std::string::npos && line.find("hidden") == std::string::npos;
    };
    const std::string folded = run("screen\n");
    const std::string open = run("tap doPointBtn:\nwait 1\nscreen\n");
    for (const Placed& placed : views) {
        EXPECT_EQ(inView(lineOf(folded, placed.view)), placed.inViewFolded) << placed.view << "\n" << folded;
        EXPECT_EQ(inView(lineOf(open, placed.view)), !placed.inViewFolded) << placed.view << "\n" << open;
    }
}

// What another screen tells (a message, or a toast the outcome is told by only), its answer held
// by the network while the runner goes to the run tab, and released once a run is going. (An
// earlier run's questions wait in the run screen itself until the stop:
// AnEarlierRunsResendQuestionWaitsForTheRunningRunsStop.)
struct RunHoldAsker {
    const char* name;
    // The activities tab's one activity.
    bool free;
    // The held command and the server's answer to it.
    const char* opType;
    FakeReply reply;
    // On the login form before the password, and from the tab frame back to it: the command sent.
    const char* atLogin;
    std::string ask;
    // After its release, until it is told.
    const char* arrival;
    // What `screen` prints of it.
    std::string told;
    // How the runner closes it once told.
    const char* close;
};

// How the runner leaves the run going under what is told.
struct RunHoldEnding {
    const char* name;
    // The answer comes while the run is paused.
    bool paused;
    const char* script;
};

// The activities tab's one activity, free or paid.
void serveOneActivity(FakeServer& server, bool free) {
    const std::string price = free ? "0" : "99";
    server.reply("getActivityList",
                 FakeReply::xml("<rs><item><rt>0</rt><acitivity>城市夜跑</acitivity><acitivityId>A7"
                                "</acitivityId><realPrice>" +
                                price +
                                "</realPrice><applyAble>1</applyAble><isOver>0</isOver><state>0</state>"
                                "<url>" +
                                server.baseUrl() + "/activity/A7</url></item></rs>"));
    server.page("/activity/A7", "<html>城市夜跑</html>");
}

// The same on the canned server's answers otherwise.
class CannedRunPanelSimTest : public RunPanelSimTest {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        RunPanelSimTest::SetUp();
    }
};

class RunHoldSimTest : public CannedRunPanelSimTest,
                       public ::testing::WithParamInterface<std::tuple<RunHoldAsker, RunHoldEnding>> {
  protected:
    void SetUp() override {
        CannedRunPanelSimTest::SetUp();
        device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>p1.jpg</fileNames></rs>"));
        // The circle's post list holds the runner's own post.
        device.server().reply("getPostBySocId",
                              FakeReply::xml("<rs><item><rt>0</rt><postId>6000</postId><userId>1001</userId>"
                                             "<userName>晨跑者</userName><text>今天休息，明天继续。</text>"
                                             "<regTime>05-03 07:00</regTime></item></rs>"));
        signAsTheBundledMerchant();
        serveOneActivity(device.server(), std::get<0>(GetParam()).free);
    }
};

// Whatever tells, nothing stands over a run going on the run tab, paused or not: 暂停 stays within
// reach, and what is told comes once the run stops or the runner leaves the run tab.
TEST_P(RunHoldSimTest, WhatIsToldDuringARunWaitsForItsStopOrForAnotherTab) {
    const auto& [asker, ending] = GetParam();
    device.server().reply(asker.opType, asker.reply);
    run(std::string("launch\ntap btnTabLogin\ntype tfUserPhone 13800138000\nnet hold ") + asker.opType +
        "\n" + asker.atLogin + "type tfUserPassword runner123\ntap loginBtn\nwait 1\n" + asker.ask);
    const std::string during = run(std::string("tab 1\ntap btnGo\nwait 4\nfix 31.2300 121.4700 5\n") +
                                   (ending.paused ? "tap btnGo\n" : "") + "net release " + asker.opType +
                                   "\nwait 1\n" + asker.arrival + "screen\n");
    EXPECT_EQ(during.find(asker.told), std::string::npos) << during;
    EXPECT_TRUE(shows(during, "screen HomePageViewController")) << during;
    if (!ending.paused) {
        run("tap btnGo\n");
    }

    const std::string after = run(std::string(ending.script) + "screen\n");
    EXPECT_NE(after.find(asker.told), std::string::npos) << after;
    run(asker.close);
}

const char* const freeSignUp =
    "tab 2\nwait 1\nrow tableView 0\nwait 1\ntap btnJoin\ntap btnOK\ntype txPhone 13800138000\ntap "
    "btnOK\nwait "
    "1\nback\nwait 1\n";

// A free sign-up's message, then an earlier run's resend question, both arriving during a run:
// at the stop they come one at a time, in the order they came.
TEST_F(RunPanelSimTest, HeldMessagesAndQuestionsComeOneAtATimeInTheirOrder) {
    serveOneActivity(device.server(), true);
    device.server().reply("applyFreeActivity", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run(std::string(loginScript) + "tab 1\nnet hold " + upload + "\n" + shortRun +
        "net hold applyFreeActivity\n" + freeSignUp +
        "tab 1\ntap btnGo\nwait 4\nfix 31.2320 121.4720 5\nnet release applyFreeActivity\nwait 30\n");
    const std::string stopped = run("tap btnGo\ntap doBtnStop\nscreen\n");
    EXPECT_TRUE(shows(stopped, "lbText label \"报名成功\"")) << stopped;
    EXPECT_EQ(stopped.find(resendText), std::string::npos) << stopped;
    const std::string next = run("tap btnOK\nscreen\n");
    EXPECT_TRUE(shows(next, questionLine(resendText))) << next;
    EXPECT_EQ(next.find("报名成功"), std::string::npos) << next;
}

// The run screen's own toast, an outdated WeChat told as it appears, is told over its run going.
TEST_F(RunPanelSimTest, TheRunScreensOwnToastIsToldOverItsRunGoing) {
    const std::string back =
        run(std::string("app wechat old\n") + loginScript +
            "tab 1\ntap btnGo\nwait 4\nfix 31.2300 121.4700 5\ntab 0\nwait 3\ntab 1\nscreen\n");
    EXPECT_TRUE(shows(back, "overlay \"微信API包版本低\"")) << back;
}

// The friend chat of the messages screen's first conversation, and back to the tab frame.
const char* const toFriendChat = "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n";
const char* const fromFriendChat = "back\nwait 1\nback\nwait 1\n";

// Two outcomes held over a run: the first is told as the runner leaves for the profile tab; the
// second, waiting its turn, ends at the logout that follows and is never told on the login screen.
TEST_F(CannedRunPanelSimTest, AHeldToastStillWaitingEndsAtTheLogout) {
    device.server().reply("noteResetPasswd", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().reply("addMessage", FakeReply::xml("<rs><rt>1</rt></rs>"));
    run(std::string("launch\ntap btnTabLogin\ntype tfUserPhone 13800138000\nnet hold noteResetPasswd\n"
                    "tap replceBtn\nwait 0\ntype tfUserPassword runner123\ntap loginBtn\nwait 1\n"
                    "net hold addMessage\n") +
        toFriendChat + "type inputText 好的\ntap senderButton\nwait 0\n" + fromFriendChat +
        "tab 1\ntap btnGo\nwait 4\nfix 31.2300 121.4700 5\nnet release noteResetPasswd\nwait 1\n"
        "net release addMessage\nwait 1\ntap btnGo\n");
    const std::string left = run("tab 3\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(left, "overlay \"新密码已发送到你的手机\"")) << left;
    const std::string loggedOut =
        run("scroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 0\nscreen\n"
            "wait 1\nscreen\nwait 1\nscreen\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(loggedOut, "screen LoginViewController")) << loggedOut;
    EXPECT_EQ(loggedOut.find("发送失败"), std::string::npos) << loggedOut;
}

// A picture sent from the friend chat, uploaded, and named by a command.
const std::string pictureFromTheChat =
    std::string(toFriendChat) + "tap picBtn\ntap 从相册中选取\npick 1\nwait 1\n" + fromFriendChat;

const std::string paidSignUp = std::string("tab 2\nwait 1\nrow tableView 0\nwait 1\ntap btnJoin\nwait 1\n") +
                               ScriptedPhone::signUpFieldsScript +
                               "row tableView 8\ntap btnPay\nwait 1\nback\nwait 1\nback\nwait 1\n";

INSTANTIATE_TEST_SUITE_P(
    Askers, RunHoldSimTest,
    ::testing::Combine(
        ::testing::Values(
            RunHoldAsker{"FreeSignUpAccepted", true, "applyFreeActivity",
                         FakeReply::xml("<rs><rt>0</rt></rs>"), "", freeSignUp, "",
                         "lbText label \"报名成功\"", "tap btnOK\n"},
            RunHoldAsker{"PaymentPaid", false, "addAliPayOrder",
                         FakeReply::xml("<rs><rt>0</rt><outTradeSn>T100</outTradeSn></rs>"), "", paidSignUp,
                         "pay alipay 9000\nwait 1\n", "lbTitle label \"恭喜\"", "tap btnOK\n"},
            // A write of no user, asked on the login screen.
            RunHoldAsker{"PasswordResetSent", true, "noteResetPasswd", FakeReply::xml("<rs><rt>0</rt></rs>"),
                         "tap replceBtn\nwait 0\n", "", "", "overlay \"新密码已发送到你的手机\"", ""},
            // The request layer's own toasts: a picture's naming command refused, and lost.
            RunHoldAsker{"ChatPictureRefused", true, "addMessage", FakeReply::xml("<rs><rt>1</rt></rs>"), "",
                         pictureFromTheChat, "", "overlay \"上传失败\"", ""},
            RunHoldAsker{"ChatPictureLost", true, "addMessage", FakeReply::close(), "", pictureFromTheChat,
                         "", "overlay \"网络不给力\"", ""},
            // Deleted from the post screen, then back to the tab frame.
            RunHoldAsker{
                "PostDeletionRefused", true, "delPost", FakeReply::xml("<rs><rt>1</rt></rs>"), "",
                "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\nrow tableView 3\n"
                "wait 1\nrow totalTable 0\nwait 1\ntap tableView[0,0].deleBtn\ntap 删除帖子\nwait 0\n"
                "back\nwait 1\nback\nwait 1\nback\nwait 1\nback\nwait 1\n",
                "", "overlay \"删除失败\"", ""},
            RunHoldAsker{"ChatTextRefused", true, "addMessage", FakeReply::xml("<rs><rt>1</rt></rs>"), "",
                         std::string(toFriendChat) + "type inputText 好的\ntap senderButton\nwait 0\n" +
                             fromFriendChat,
                         "", "overlay \"发送失败，请重试\"", ""}),
        ::testing::Values(RunHoldEnding{"Stopped", false, "tap doBtnStop\n"},
                          RunHoldEnding{"LeftForTheProfile", false, "tab 3\n"},
                          RunHoldEnding{"ArrivedPausedThenStopped", true, "tap doBtnStop\n"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
