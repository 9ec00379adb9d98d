/*
 * Checks the script's net commands through what the login form and two page screens show and what
 * the server has received. Holding keeps an answer back after its request has reached the server,
 * while switching the network off stops the request before it gets there, so the tests watch the
 * count of logins as well as the screen. Time passes by the script's wait commands: a wait of 10
 * stays within a request's time-out and one of 16 goes beyond it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "EventScript.h"
#include "ScriptedPhone.h"
#include "kit/foundation/PhoneNetwork.h"
#include "store/ZQFileCenter.h"

namespace {

// The phone's own network commanded by a script, on a server that answers every request at once.
class PhoneNetworkSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    // Stops with the form filled in but not sent, so that a test can set the network's state
    // before it taps loginBtn.
    static constexpr const char* toLogin =
        "launch\n"
        "tap btnTabLogin\n"
        "type tfUserPhone 13800138000\n"
        "type tfUserPassword runner123\n";

    void SetUp() override {
        device.server().reply(
            "phoneLogin",
            FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
        // A held answer is not in flight: were it counted so, the wait would fail at this bound.
        phone.setSettleBound(5);
    }
    // Counts requests that arrived, not answers that were heard: a held login counts as one, a
    // login tried without network as none.
    std::size_t logins() { return device.server().commands("phoneLogin").size(); }
};

TEST_F(PhoneNetworkSimTest, AHeldAnswerTimesTheRequestOutAndIsDroppedWhenReleasedLate) {
    const std::string timedOut =
        run(std::string(toLogin) + "net hold phoneLogin\ntap loginBtn\nwait 16\nscreen\n");
    EXPECT_EQ(logins(), 1u) << "the request reached its server";
    EXPECT_TRUE(shows(timedOut, "overlay \"网络不给力\"")) << timedOut;

    // By now the request has failed and the button can be tapped again. The late answer is a
    // successful login, so leaving the login screen here would show that it had still been
    // delivered.
    const std::string released = run("net release phoneLogin\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(released, "screen LoginViewController")) << released;
    EXPECT_TRUE(shows(released, "loginBtn button \"\" picture \"loginIn\"")) << released;
}

TEST_F(PhoneNetworkSimTest, AnAnswerReleasedBeforeTheTimeOutArrivesLate) {
    const std::string waiting = run(std::string(toLogin) + "net hold all\ntap loginBtn\nwait 10\nscreen\n");
    EXPECT_TRUE(shows(waiting, "screen LoginViewController")) << waiting;
    EXPECT_TRUE(shows(waiting, "loginBtn button \"\" picture \"loginIn\" [disabled]")) << waiting;

    // The first screen follows the release with no wait between them and must still show the
    // login; wait 0 then lets the phone settle without moving its clock on, and the answer takes
    // effect.
    const std::string arrived = run("net release all\nscreen\nwait 0\nscreen\n");
    // The transcript echoes a command after "> ", so this position parts what was shown before the
    // settling from what came after it.
    const std::size_t settled = arrived.find("> wait 0");
    EXPECT_TRUE(shows(arrived.substr(0, settled), "screen LoginViewController"))
        << "only a settling takes it";
    EXPECT_EQ(arrived.find("screen LoginViewController", settled), std::string::npos) << arrived;
    EXPECT_EQ(arrived.find("网络不给力"), std::string::npos) << arrived;
}

TEST_F(PhoneNetworkSimTest, AReleaseInTheInstantOfTheHeldRequestLetsItsAnswerThrough) {
    // With no wait between the tap and the release, the hold is lifted before the phone has
    // settled. The long wait would bring the time-out toast if the answer had stayed behind.
    const std::string shown =
        run(std::string(toLogin) +
            "net hold phoneLogin\ntap loginBtn\nnet release phoneLogin\nwait 16\nscreen\n");
    EXPECT_EQ(logins(), 1u);
    EXPECT_EQ(shown.find("网络不给力"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("screen LoginViewController"), std::string::npos) << shown;
    // The network is shared by the whole process, so an answer left in it would outlast this
    // script.
    EXPECT_EQ(kit::PhoneNetwork::shared().keptCount(), 0u);
}

TEST_F(PhoneNetworkSimTest, WithoutNetworkARequestFailsAtOnceAndReachesNoServer) {
    const std::string offline = run(std::string(toLogin) + "net off\ntap loginBtn\nscreen\n");
    EXPECT_TRUE(shows(offline, "overlay \"网络不给力\"")) << offline;
    EXPECT_TRUE(shows(offline, "loginBtn button \"\" picture \"loginIn\"")) << offline;
    // Gives a request sent by mistake the time to reach the server before the count is read.
    run("wait 1\n");
    EXPECT_EQ(logins(), 0u);

    // The form is still filled in from the failed try, so tapping the button again is enough to
    // log in.
    const std::string online = run("net on\ntap loginBtn\nwait 1\nscreen\n");
    EXPECT_EQ(logins(), 1u);
    EXPECT_EQ(online.find("screen LoginViewController"), std::string::npos) << online;
}

TEST_F(PhoneNetworkSimTest, AKilledProcessNeverHearsItsKeptAnswer) {
    // The relaunch comes while the answer is still held and the request has not timed out, so it
    // is the end of the process that must silence it.
    run(std::string(toLogin) + "net hold phoneLogin\ntap loginBtn\nwait 1\nrelaunch\n");
    run("net release phoneLogin\nwait 1\n");
    EXPECT_EQ(logins(), 1u);
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo(), nullptr)
        << "the old process's login was stored";
}

// A page that never answers, on each screen that tells a failed page: its time-out comes by the
// phone's clock and the no-content picture shows (the activity's page adds the toast); the answer
// let go after it changes nothing.
struct UnansweredPage {
    const char* name;
    // From the logged-in tabs to the screen, its page's answer held.
    const char* road;
    const char* screen;
    bool toast;
};

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnansweredPageSimTest : public PhoneNetworkSimTest,
                              public ::testing::WithParamInterface<UnansweredPage> {};

TEST_P(UnansweredPageSimTest, ShowsTheNoContentPictureAtItsTimeOut) {
    const UnansweredPage& page = GetParam();
    answerAsTheCannedServer();
    // The road sets the hold just before it opens the page, so the waits below count from that
    // opening.
    run(std::string(loginScript) + page.road);
    const std::string noContent = "noContentImage image \"nocontent\"";

    const std::string waiting = run("wait 10\nscreen\n");
    EXPECT_TRUE(shows(waiting, std::string("screen ") + page.screen)) << waiting;
    EXPECT_FALSE(shows(waiting, noContent)) << waiting;

    // Together with the wait of 10 above this makes 16, which takes the page past its time-out.
    const std::string failed = run("wait 6\nscreen\n");
    EXPECT_TRUE(shows(failed, noContent)) << failed;
    // Comparing with the flag also checks the absence of the toast on the screen that should not
    // show it.
    EXPECT_EQ(shows(failed, "overlay \"网络不给力\""), page.toast) << failed;

    const std::string released = run("net release page\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(released, noContent)) << released;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UnansweredPageSimTest,
    ::testing::Values(UnansweredPage{"activityPage", "tab 2\nwait 1\nnet hold page\nrow tableView 0\n",
                                     "JoinActivityViewController", true},
                      // The first of the run's three chart pages is its details, shown by their tab.
                      UnansweredPage{
                          "runDetailsPage",
                          "tab 3\nrow tableView 1 1\nwait 1\nnet hold page\nrow tableView 0\ntap 详情\n",
                          "RecordDetailsViewController", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneNetworkSimTest, AMistypedNetworkCommandIsAnError) {
    // Covers a missing action, a missing kind for hold and for release, an unknown action and a
    // word too many after off.
    for (const char* line : {"net", "net hold", "net sideways", "net off now", "net release"}) {
        std::istringstream in(std::string(line) + "\n");
        std::ostringstream out;
        EXPECT_EQ(EventScript(phone, out).run(in), 1u) << line;
        EXPECT_NE(out.str().find("usage: net hold|release KIND | net off|on"), std::string::npos)
            << out.str();
    }
}

}  // namespace
