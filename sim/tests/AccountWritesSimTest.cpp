#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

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

    // From the profile tab of the logged-in runner to the editing list.
    static constexpr const char* toEditingList = "row tableView 0 1\nwait 1\n";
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
    ::testing::Values(
        Writer{
            "password",
            "row tableView 4 1\nwait 1\ntype oldPass runner123\ntype pass runner456\ntype rePass runner456\n",
            "updateUserPassword", "保存", "saveBtn", "pass", "密码修改成功"},
        Writer{"nickname", "row tableView 0 1\nwait 1\nclear textField\ntype textField 夜跑者\n",
               "updateUserName", "btnOK", "btnOK", "textField", "修改成功"},
        Writer{"signature", "row tableView 1 1\nwait 1\nclear textField\ntype textField 十公里\n",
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
