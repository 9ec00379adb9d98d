#include "tests/src/account/LoginFixture.h"

class LoginCountdownTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        server().reply("getRegistNote", FakeReply::xml(reply("<rt>0</rt>")));
        server().reply("noteResetPasswd", FakeReply::xml(reply("<rt>0</rt>")));
        type("tfUserPhone", "13800000000");
    }
};

TEST_F(LoginCountdownTest, CodeCountdownShowsFiftyNineForTwoSecondsAndGivesTheButtonBackAfterSixty) {
    tap("getRegisterBtn");
    EXPECT_EQ(ui().text("getRegisterTime"), "59 秒");
    EXPECT_TRUE(ui().isShown("getRegisterTime"));
    EXPECT_FALSE(ui().isShown("getRegisterBtn"));
    ASSERT_TRUE(waitForReplyRead());

    device.advance(1);
    EXPECT_EQ(ui().text("getRegisterTime"), "59 秒");
    device.advance(1);
    EXPECT_EQ(ui().text("getRegisterTime"), "58 秒");
    device.advance(57.5);
    EXPECT_EQ(ui().text("getRegisterTime"), "1 秒");
    EXPECT_FALSE(ui().isShown("getRegisterBtn"));
    device.advance(0.5);
    EXPECT_FALSE(ui().isShown("getRegisterTime"));
    EXPECT_TRUE(ui().isShown("getRegisterBtn"));
    EXPECT_FALSE(login->accountTimer);
}

TEST_F(LoginCountdownTest, StartingOneCountdownCancelsTheOther) {
    tap("getRegisterBtn");
    tap("replceBtn");
    EXPECT_FALSE(ui().isShown("getRegisterTime"));
    EXPECT_TRUE(ui().isShown("getRegisterBtn"));
    EXPECT_FALSE(ui().isShown("replceBtn"));
    EXPECT_EQ(ui().text("replceTime"), "59 秒");
    device.advance(3);
    EXPECT_EQ(ui().text("replceTime"), "57 秒");

    tap("getRegisterBtn");
    EXPECT_FALSE(ui().isShown("replceTime"));
    EXPECT_TRUE(ui().isShown("replceBtn"));
    EXPECT_EQ(ui().text("getRegisterTime"), "59 秒");
    device.advance(2);
    EXPECT_EQ(ui().text("getRegisterTime"), "58 秒");
    EXPECT_EQ(ui().text("replceTime"), "57 秒");
}

TEST_F(LoginCountdownTest, ModeSwitchHidesTheRunningCountdownWithoutStoppingIt) {
    tap("getRegisterBtn");
    tap("btnTabLogin");
    EXPECT_FALSE(ui().isShown("getRegisterTime"));
    EXPECT_FALSE(ui().isShown("getRegisterBtn"));
    EXPECT_FALSE(ui().isShown("tfRegisterCode"));

    // Back in registration mode the button is offered again while the countdown runs; it restarts.
    tap("btnTabRegister");
    EXPECT_TRUE(ui().isShown("getRegisterBtn"));
    EXPECT_FALSE(ui().isShown("getRegisterTime"));
    device.advance(5);
    EXPECT_TRUE(login->accountTimer);
    tap("getRegisterBtn");
    EXPECT_EQ(ui().text("getRegisterTime"), "59 秒");

    // Ending in login mode leaves the code button hidden.
    tap("btnTabLogin");
    device.advance(60);
    EXPECT_FALSE(login->accountTimer);
    EXPECT_FALSE(ui().isShown("getRegisterBtn"));
    tap("btnTabRegister");
    EXPECT_TRUE(ui().isShown("getRegisterBtn"));
}
