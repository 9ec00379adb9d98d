#include "tests/src/account/LoginFixture.h"
#include "tests/support/UnusableCodeReply.h"

using PasswordResetTest = LoginFixture;

TEST_F(PasswordResetTest, NeedsElevenCharactersOfPhoneTextAsTyped) {
    type("tfUserPhone", "1380000000");
    tap("replceBtn");
    EXPECT_EQ(device.frontAlertTitle(), "手机号不对");
    ASSERT_TRUE(ui().answerAlert(0));
    EXPECT_FALSE(login->replceRequest);
    EXPECT_FALSE(ui().isShown("replceTime"));

    // Eleven characters with a blank in them are not trimmed or checked for digits.
    server().reply("noteResetPasswd", FakeReply::xml(reply("<rt>0</rt>")));
    type("tfUserPhone", " ");
    tap("replceBtn");
    EXPECT_EQ(awaitCommand("noteResetPasswd").fields, (Fields{{"userPhone", "1380000000 "}}));
}

TEST_F(PasswordResetTest, RepliesKeepTheCountdownOnlyWhenTheNewPasswordWasSent) {
    struct Case {
        FakeReply answer;
        std::string toast;
        bool countdownRuns;
    };
    const std::vector<Case> cases = UnusableCodeReply::appendedTo(
        std::vector<Case>{
            {FakeReply::xml(reply("<rt>0</rt>")), "新密码已发送到你的手机", true},
            {FakeReply::xml(reply("<rt>1</rt>")), "系统忙", false},
            {FakeReply::xml(reply("<rt>2</rt>")), "手机号格式错误", false},
            {FakeReply::xml(reply("<rt>3</rt>")), "短信发送失败", false},
            // A code is read as a number: blanks around it and a sign are allowed.
            {FakeReply::xml(reply("<rt> 0 </rt>")), "新密码已发送到你的手机", true},
            {FakeReply::xml(reply("<rt>+2</rt>")), "手机号格式错误", false},
            {FakeReply::xml(reply("<rt>-1</rt>")), "短信发送失败", false},
            {FakeReply::close(), "网络不给力", false},
        },
        [](const UnusableCodeReply& unusable) {
            return Case{unusable.reply, "系统忙", false};
        });
    std::size_t sent = 0;
    for (const Case& c : cases) {
        showLogin();
        server().reply("noteResetPasswd", c.answer);
        type("tfUserPhone", "13800000000");
        tap("replceBtn");
        EXPECT_EQ(ui().text("replceTime"), "59 秒");
        awaitCommand("noteResetPasswd", ++sent);
        ASSERT_TRUE(waitForToast(c.toast)) << c.toast;
        EXPECT_EQ(ui().isShown("replceTime"), c.countdownRuns) << c.toast;
        EXPECT_EQ(ui().isShown("replceBtn"), !c.countdownRuns) << c.toast;
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
    }
}

// The server sends a new password once it took a reset: while one is in flight, 忘记密码 takes no
// taps, also when a code request brought it back, and the answer is told.
TEST_F(PasswordResetTest, ASecondResetWaitsForTheFirstAnswer) {
    server().reply("noteResetPasswd", FakeReply::stall());
    server().reply("getRegistNote", FakeReply::xml(reply("<rt>0</rt>")));
    type("tfUserPhone", "13800000000");
    tap("replceBtn");
    awaitCommand("noteResetPasswd");
    tap("getRegisterBtn");
    ASSERT_TRUE(ui().isShown("replceBtn"));
    expectTakesNoTaps("replceBtn");
    settle();
    EXPECT_EQ(server().commands("noteResetPasswd").size(), 1u);

    server().answerStalled("noteResetPasswd", 0, FakeReply::xml(reply("<rt>0</rt>")));
    ASSERT_TRUE(waitForToast("新密码已发送到你的手机"));
    EXPECT_TRUE(login->replceBtn->enabled);
}
