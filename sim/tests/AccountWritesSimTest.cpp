#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>

#include "ScriptedPhone.h"

namespace {

// From the profile tab of the logged-in runner to the editing list.
constexpr const char* toEditingList = "row tableView 0 1\nwait 1\n";

// The account's writes as a person meets them with the phone holding their answers: each control
// that would write the record again shows it takes no taps, and the outcome is told where the
// person is.
class AccountWritesSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override { answerAsTheCannedServer(); }
    FakeServer& server() { return device.server(); }
    static bool holds(const std::string& shown, const std::string& part) {
        return shown.find(part) != std::string::npos;
    }
    bool sent(const std::string& opType, std::size_t count = 1) {
        return server().waitForCommands(opType, count, Device::ioBoundSeconds);
    }

    // A chat message's notification tapped while the application is in the background opens the
    // messages, and the chat with the friend from there.
    static constexpr const char* chatFromNotification =
        "background\npush {\"type\":21,\"userId\":\"2002\",\"msg\":{\"userId\":\"2002\"}}\n"
        "wait 1\nrow recentTable 0\nwait 1\n";
};

struct Writer {
    const char* name;
    const char* toWriter;
    const char* opType;
    const char* save;
    const char* saveName;
    const char* input;
    const char* toast;
};

class AccountWriterSimTest : public AccountWritesSimTest, public ::testing::WithParamInterface<Writer> {};

// Saved with its answer held: 保存 and the input take no taps, a second save is refused and nothing
// more is sent. A chat opened from a notification over the writer meanwhile stays in front when the
// success comes; the writer is gone from under it.
TEST_P(AccountWriterSimTest, TakesNoSecondSaveAndClosesOnlyItself) {
    const Writer& writer = GetParam();
    run(std::string(loginScript) + toEditingList + writer.toWriter);
    const std::string held =
        run(std::string("net hold ") + writer.opType + "\ntap " + writer.save + "\nwait 0\nscreen\n");
    ASSERT_TRUE(sent(writer.opType));
    EXPECT_TRUE(holds(held, std::string(writer.saveName) + " button \"保存\" [disabled]")) << held;
    EXPECT_TRUE(holds(refusalOf(std::string("tap ") + writer.save), "is disabled"));
    EXPECT_TRUE(holds(refusalOf(std::string("type ") + writer.input + " 又一个"), "is disabled"));

    const std::string inFront = run(std::string(chatFromNotification) + "screen\n");
    const std::string front = inFront.substr(0, inFront.find('\n', inFront.find("screen ")));
    ASSERT_FALSE(holds(front, "screen MineChanging")) << inFront;
    ASSERT_FALSE(holds(front, "screen ChangePassword")) << inFront;

    const std::string told = run(std::string("net release ") + writer.opType + "\nwait 0\nscreen\n");
    EXPECT_TRUE(holds(told, std::string("overlay \"") + writer.toast + "\"")) << told;
    EXPECT_TRUE(holds(told, front.substr(front.find("screen ")))) << told;
    // Below the chat, the messages the notification opened, then the list.
    const std::string below = run("back\nwait 1\nback\nwait 1\nscreen\n");
    EXPECT_TRUE(holds(below, "screen MineChangeInfoViewController")) << below;
    EXPECT_EQ(server().commands(writer.opType).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, AccountWriterSimTest,
    ::testing::Values(Writer{"password",
                             "scroll tableView 4 1\nrow tableView 4 1\nwait 1\ntype oldPass runner123\ntype "
                             "pass runner456\ntype rePass runner456\n",
                             "updateUserPassword", "保存", "saveBtn", "pass", "密码修改成功"},
                      Writer{"nickname",
                             "row tableView 0 1\nwait 1\nclear textField\ntype textField 夜跑者\n",
                             "updateUserName", "btnOK", "btnOK", "textField", "修改成功"},
                      Writer{"signature",
                             "row tableView 1 1\nwait 1\nclear textField\ntype textField 十公里\n",
                             "updateSgin", "btnOK", "btnOK", "textField", "修改成功"},
                      Writer{"realName", "row tableView 2 1\nwait 1\nclear textField\ntype textField 张夜\n",
                             "updateRealName", "btnOK", "btnOK", "textField", "修改成功"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name the server took after the runner went back to the profile tab shows in its header at once.
TEST_F(AccountWritesSimTest, ANameTakenLateShowsOnTheProfileTab) {
    run(std::string(loginScript) + toEditingList +
        "row tableView 0 1\nwait 1\nclear textField\ntype textField 夜跑者\nnet hold updateUserName\n"
        "tap btnOK\nwait 0\nback\nwait 1\nback\nwait 1\n");
    ASSERT_TRUE(sent("updateUserName"));
    const std::string before = run("screen\n");
    EXPECT_TRUE(holds(before, "screen MineViewController")) << before;
    EXPECT_FALSE(holds(before, "夜跑者")) << before;
    const std::string after = run("net release updateUserName\nwait 0\nscreen\n");
    EXPECT_TRUE(holds(after, "userName label \"夜跑者\"")) << after;
}

// Two head pictures never cross: while one is on its way the head button of the list, reopened
// too, takes no taps; the head the server took is told after the list was left and shows.
TEST_F(AccountWritesSimTest, AHeadOnItsWayTakesNoSecondPicture) {
    server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>head2.jpg</fileNames></rs>"));
    server().reply("updateUserHead", FakeReply::xml("<rs><rt>0</rt><fileName>" + server().baseUrl() +
                                                    "/vt/head2.jpg</fileName></rs>"));
    run(std::string(loginScript) + toEditingList +
        "row tableView 3 1\nalert 1\nnet hold upload\npick 1\nwait 0\n");
    ASSERT_TRUE(server().waitForUploads(1, Device::ioBoundSeconds));
    const std::string reopened = run("back\nwait 1\nrow tableView 0 1\nwait 1\nscreen\n");
    EXPECT_TRUE(holds(reopened, "tableView[1,3].headBtn button \"\" [disabled]")) << reopened;
    EXPECT_TRUE(holds(refusalOf("tap tableView[1,3].headBtn"), "is disabled"));
    // The button covers its row: a finger on the row meets the disabled button.
    EXPECT_EQ(refusalOf("row tableView 3 1"), "headBtn is disabled");

    const std::string told = run("net release upload\nwait 1\nscreen\n");
    EXPECT_TRUE(holds(told, "overlay \"上传成功\"")) << told;
    EXPECT_TRUE(holds(told, "tableView[1,3].headBtn button \"\"\n")) << told;
    EXPECT_EQ(server().uploads().size(), 1u);
    EXPECT_EQ(server().commands("updateUserHead").size(), 1u);
}

struct StoredUserEdit {
    const char* name;
    // From the editing list: the edit sent, its answer held.
    const char* start;
    const char* held;
    // From the writer back to the profile tab.
    const char* toProfileTab;
    // The header's line that shows it, and what it shows once the server took it.
    const char* line;
    const char* taken;
};

void PrintTo(const StoredUserEdit& edit, std::ostream* out) {
    *out << edit.name;
}

struct FrontScreen {
    const char* name;
    // From the profile tab.
    const char* road;
    const char* screen;
};

void PrintTo(const FrontScreen& front, std::ostream* out) {
    *out << front.name;
}

class StoredUserEditSimTest : public AccountWritesSimTest,
                              public ::testing::WithParamInterface<std::tuple<StoredUserEdit, FrontScreen>> {
};

// An edit of the stored user taken while another screen showing the user is in front: its header
// shows it at once.
TEST_P(StoredUserEditSimTest, ShowsOnTheScreenInFront) {
    const auto& [edit, front] = GetParam();
    server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>head2.jpg</fileNames></rs>"));
    server().reply("updateUserHead", FakeReply::xml("<rs><rt>0</rt><fileName>" + server().baseUrl() +
                                                    "/vt/head2.jpg</fileName></rs>"));
    serveCannedPage("/vt/head2.jpg");
    run(std::string(loginScript) + toEditingList + "net hold " + edit.held + "\n" + edit.start +
        edit.toProfileTab + front.road);
    const std::string before = run("screen\n");
    ASSERT_TRUE(holds(before, std::string("screen ") + front.screen)) << before;
    EXPECT_FALSE(holds(lineOf(before, edit.line), edit.taken)) << before;

    const std::string after = run(std::string("net release ") + edit.held + "\nwait 1\nscreen\n");
    EXPECT_TRUE(holds(lineOf(after, edit.line), edit.taken)) << after;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, StoredUserEditSimTest,
    ::testing::Combine(
        ::testing::Values(StoredUserEdit{"Signature",
                                         "row tableView 1 1\nwait 1\nclear textField\ntype textField 十公里\n"
                                         "tap btnOK\nwait 0\n",
                                         "updateSgin", "back\nwait 1\nback\nwait 1\n", "userSgra", "十公里"},
                          StoredUserEdit{"Nickname",
                                         "row tableView 0 1\nwait 1\nclear textField\ntype textField 夜跑者\n"
                                         "tap btnOK\nwait 0\n",
                                         "updateUserName", "back\nwait 1\nback\nwait 1\n", "userName",
                                         "夜跑者"},
                          StoredUserEdit{"Head", "row tableView 3 1\nalert 1\npick 1\nwait 0\n", "upload",
                                         "back\nwait 1\n", "userHide", "/vt/head2.jpg"}),
        ::testing::Values(FrontScreen{"ProfileTab", "", "MineViewController"},
                          FrontScreen{"MyActivities", "row tableView 2 1\nwait 1\n",
                                      "MyActivityViewController"},
                          FrontScreen{"EditingList", toEditingList, "MineChangeInfoViewController"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "On" + std::get<1>(info.param).name;
    });

// One account write's control, the road to it and the write it sends.
struct AccountControl {
    const char* name;
    // The control as `screen` prints it.
    const char* line;
    // Whether the control is reached as the logged-in runner, from the profile tab.
    bool asRunner;
    // From the launch, or the runner's profile tab, to the screen of the control.
    std::string toControl;
    // What a hold keeps of the write and the events that send it.
    const char* held;
    const char* send;
    // Logged out from the screen of the control, in again and back to it; empty where no logout
    // can come while the write is on its way.
    std::string logoutAndBack;
    // From the relaunch to the screen of the control.
    std::string afterRelaunch;
    // A write of no user (the phone number's reset): a logout does not end it, so its control
    // takes no taps until the answer.
    bool outlivesLogout = false;
};

void PrintTo(const AccountControl& control, std::ostream* out) {
    *out << control.name;
}

enum class WriteEnding { timeOut, droppedConnection, offline, logout, kill };

std::string nameOf(WriteEnding ending) {
    constexpr std::array<const char*, 5> names{"TimeOut", "DroppedConnection", "Offline", "Logout", "Kill"};
    return names.at(static_cast<std::size_t>(ending));
}

void PrintTo(WriteEnding ending, std::ostream* out) {
    *out << nameOf(ending);
}

class AccountWriteEndingSimTest
    : public AccountWritesSimTest,
      public ::testing::WithParamInterface<std::tuple<AccountControl, WriteEnding>> {
  protected:
    // The control as `screen` shows it now: there, and within a finger's reach.
    bool usable(const std::string& line) {
        const std::string shown = lineOf(run("screen\n"), line);
        return !shown.empty() && shown.find(" [") == std::string::npos;
    }
    // The write sent with its answer held: the control shows it takes no taps.
    void sendHeld(const AccountControl& control) {
        run(toControl(control) + "net hold " + control.held + "\n" + control.send + "wait 0\n");
        EXPECT_FALSE(usable(control.line));
    }
    static std::string toControl(const AccountControl& control) {
        return (control.asRunner ? loginScript : "") + control.toControl;
    }
};

// However a write ends without an answer, the control that sends it is usable again.
TEST_P(AccountWriteEndingSimTest, LeavesTheControlUsable) {
    const auto& [control, ending] = GetParam();
    server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>head2.jpg</fileNames></rs>"));
    switch (ending) {
        case WriteEnding::timeOut:
            sendHeld(control);
            // Past the longest time-out, an upload's.
            run("wait 61\n");
            break;
        case WriteEnding::droppedConnection:
            server().reply(control.held, FakeReply::close());
            server().replyToUploads(FakeReply::close());
            run(toControl(control) + control.send + "wait 1\n");
            break;
        case WriteEnding::offline:
            run(toControl(control) + "net off\n" + control.send + "wait 1\nnet on\n");
            break;
        case WriteEnding::logout:
            sendHeld(control);
            if (control.logoutAndBack.empty()) {
                // A login or a registration: meanwhile 登录 takes no taps, so no logout can come.
                run("tap btnTabLogin\n");
                EXPECT_NE(refusalOf("tap loginBtn").find("disabled"), std::string::npos);
                return;
            }
            run(control.logoutAndBack);
            if (control.outlivesLogout) {
                EXPECT_FALSE(usable(control.line)) << run("screen\n");
                run(std::string("net release ") + control.held + "\nwait 1\n");
                EXPECT_TRUE(usable(control.line)) << run("screen\n");
                return;
            }
            break;
        case WriteEnding::kill:
            sendHeld(control);
            run("relaunch\n" + control.afterRelaunch);
            break;
    }
    EXPECT_TRUE(usable(control.line)) << run("screen\n");
    // The held answer, let through now, finds nothing waiting for it.
    run(std::string("net release ") + control.held + "\nwait 1\n");
    EXPECT_TRUE(usable(control.line)) << run("screen\n");
}

// From the profile tab.
const std::string toPassword = std::string(toEditingList) +
                               "scroll tableView 4 1\nrow tableView 4 1\nwait 1\ntype oldPass "
                               "runner123\ntype pass runner456\ntype rePass runner456\n";
const std::string toSignature =
    std::string(toEditingList) + "row tableView 1 1\nwait 1\nclear textField\ntype textField 十公里\n";
// From the profile tab to the login screen and back to the profile tab.
const std::string logout = "scroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n";
const std::string loginAgain =
    logout +
    "tap btnTabLogin\ntype tfUserPhone 13800138000\ntype tfUserPassword runner123\ntap loginBtn\nwait 1\n";

INSTANTIATE_TEST_SUITE_P(
    Endings, AccountWriteEndingSimTest,
    ::testing::Combine(
        ::testing::Values(
            AccountControl{"Password", "saveBtn", true, toPassword, "updateUserPassword", "tap saveBtn\n",
                           "back\nwait 1\nback\nwait 1\n" + loginAgain + toPassword, toPassword},
            AccountControl{"Signature", "btnOK", true, toSignature, "updateSgin", "tap btnOK\n",
                           "back\nwait 1\nback\nwait 1\n" + loginAgain + toSignature, toSignature},
            AccountControl{"Head", "tableView[1,3].headBtn", true, toEditingList, "upload",
                           "row tableView 3 1\nalert 1\npick 1\n",
                           "back\nwait 1\n" + loginAgain + toEditingList, toEditingList},
            AccountControl{"Registration", "loginBtn", false,
                           "launch\ntype tfUserPhone 13800138000\ntype tfUserPassword runner123\n"
                           "type tfRegisterCode 123456\n",
                           "phoneResist", "tap loginBtn\n", "", ""},
            AccountControl{
                "Login", "loginBtn", false,
                "launch\ntap btnTabLogin\ntype tfUserPhone 13800138000\ntype tfUserPassword runner123\n",
                "phoneLogin", "tap loginBtn\n", "", ""},
            AccountControl{"PasswordReset", "replceBtn", false, "launch\ntype tfUserPhone 13800138000\n",
                           "noteResetPasswd", "tap replceBtn\n",
                           "tap btnTabLogin\ntype tfUserPassword runner123\ntap loginBtn\nwait 1\n" + logout,
                           "", true}),
        ::testing::Values(WriteEnding::timeOut, WriteEnding::droppedConnection, WriteEnding::offline,
                          WriteEnding::logout, WriteEnding::kill)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "By" + nameOf(std::get<1>(info.param));
    });

// A code asked for while the registration is on its way cancels nothing: the registration is told,
// its login done, and submit takes no taps until then.
TEST_F(AccountWritesSimTest, ACodeAskedWhileRegisteringLeavesTheRegistrationToFinish) {
    const std::string held = run(
        "launch\ntype tfUserPhone 13800138000\ntype tfUserPassword runner123\ntype tfRegisterCode 123456\n"
        "net hold phoneResist\ntap loginBtn\nwait 0\ntap getRegisterBtn\nwait 1\ntap btnOK\nscreen\n");
    ASSERT_TRUE(sent("phoneResist"));
    ASSERT_TRUE(sent("getRegistNote"));
    EXPECT_TRUE(holds(held, "loginBtn button \"\" picture \"siginIn\" [disabled]")) << held;
    EXPECT_TRUE(holds(refusalOf("tap loginBtn"), "is disabled"));

    const std::string told = run("net hold phoneLogin\nnet release phoneResist\nwait 0\nscreen\n");
    EXPECT_TRUE(holds(told, "lbText label \"注册成功\"")) << told;
    EXPECT_TRUE(holds(told, "loginBtn button \"\" picture \"siginIn\" [disabled, covered by")) << told;
    ASSERT_TRUE(sent("phoneLogin"));
    const std::string loggedIn = run("net release phoneLogin\nwait 1\nscreen\n");
    EXPECT_TRUE(holds(loggedIn, "screen MineViewController")) << loggedIn;
}

// A password reset is a write: 忘记密码, brought back by a code request, takes no taps until the
// answer, which is told.
TEST_F(AccountWritesSimTest, APasswordResetOnItsWayTakesNoSecondTap) {
    run("launch\ntype tfUserPhone 13800138000\nnet hold noteResetPasswd\ntap replceBtn\nwait 0\n"
        "tap getRegisterBtn\nwait 1\ntap btnOK\n");
    ASSERT_TRUE(sent("noteResetPasswd"));
    const std::string held = run("screen\n");
    EXPECT_TRUE(holds(held, "replceBtn button \"忘记密码\" [disabled]")) << held;
    EXPECT_TRUE(holds(refusalOf("tap replceBtn"), "is disabled"));
    const std::string told = run("net release noteResetPasswd\nwait 0\nscreen\n");
    EXPECT_TRUE(holds(told, "overlay \"新密码已发送到你的手机\"")) << told;
    EXPECT_TRUE(holds(told, "replceBtn button \"忘记密码\"\n")) << told;
    EXPECT_EQ(server().commands("noteResetPasswd").size(), 1u);
}

}  // namespace
