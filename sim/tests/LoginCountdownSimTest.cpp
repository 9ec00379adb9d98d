#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

// Waits bound real I/O, not the phone's time: a busy machine may take a while.

const char* const refused = "<rs><rt>1</rt></rs>";
const char* const sent = "<rs><rt>0</rt></rs>";

class LoginCountdownSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    FakeServer& server() { return device.server(); }
    static bool shows(const std::string& screen, const std::string& line) {
        return screen.find(line) != std::string::npos;
    }
};

// The code and the reset each wait their 60 s; a refusal of one while the other counts leaves the
// other counting to its end, so both buttons come back.
TEST_F(LoginCountdownSimTest, CrossedCountdownsBothComeBack) {
    server().reply("getRegistNote", FakeReply::stall());
    server().reply("noteResetPasswd", FakeReply::xml(sent));
    run("launch\ntype tfUserPhone 13800138000\ntap getRegisterBtn\nwait 2\ntap 忘记密码\nwait 2\n");
    ASSERT_TRUE(server().waitForCommands("noteResetPasswd", 1, Device::ioBoundSeconds));
    server().answerStalled("getRegistNote", 0, FakeReply::xml(refused));
    std::string shown = run("wait 0\nscreen\ntap btnOK\nwait 3\nscreen\n");
    EXPECT_TRUE(shows(shown, "短信发送失败")) << shown;
    EXPECT_TRUE(shows(shown, "replceTime label \"55 秒\"")) << shown;
    shown = run("wait 57\nscreen\n");
    EXPECT_TRUE(shows(shown, "replceBtn button \"忘记密码\"")) << shown;
    EXPECT_FALSE(shows(shown, "replceTime")) << shown;
    EXPECT_TRUE(shows(shown, "getRegisterBtn button \"获取验证码\"")) << shown;

    // The reverse: the reset is refused while the code counts.
    server().reply("getRegistNote", FakeReply::xml(sent));
    server().reply("noteResetPasswd", FakeReply::stall());
    run("tap 忘记密码\nwait 2\ntap getRegisterBtn\nwait 2\ntap btnOK\n");
    ASSERT_TRUE(server().waitForCommands("noteResetPasswd", 2, Device::ioBoundSeconds));
    server().answerStalled("noteResetPasswd", 1, FakeReply::xml(refused));
    shown = run("wait 0\nscreen\n");
    EXPECT_TRUE(shows(shown, "overlay \"系统忙\"")) << shown;
    shown = run("wait 3\nscreen\n");
    EXPECT_TRUE(shows(shown, "getRegisterTime label \"55 秒\"")) << shown;
    shown = run("wait 57\nscreen\n");
    EXPECT_TRUE(shows(shown, "getRegisterBtn button \"获取验证码\"")) << shown;
    EXPECT_FALSE(shows(shown, "getRegisterTime")) << shown;
    EXPECT_TRUE(shows(shown, "replceBtn button \"忘记密码\"")) << shown;
}

}  // namespace
