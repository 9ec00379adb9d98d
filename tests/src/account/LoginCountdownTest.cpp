/*
 * Checks the two one-minute countdowns of the login screen, one started by getRegisterBtn and one
 * by replceBtn, each of which shows a label in place of its button while it counts. The tests move
 * the clock with device.advance and read the labels between steps. Starting one countdown cancels
 * the other, a mode switch only hides the running one, and a refusal stops only the countdown of
 * the request it answers.
 */
#include <map>
#include <string>
#include <vector>

#include "tests/src/account/LoginFixture.h"

class LoginCountdownTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // Both commands succeed unless a test says otherwise, so no refusal cuts a countdown
        // short.
        server().reply("getRegistNote", FakeReply::xml(reply("<rt>0</rt>")));
        server().reply("noteResetPasswd", FakeReply::xml(reply("<rt>0</rt>")));
        type("tfUserPhone", "13800000000");
    }
};

// After t whole seconds the label reads 60 - t, but never more than 59: 59 at 0 and at 1, 58 at 2.
// At 60 the label goes and the button returns.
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
    // 59.5 seconds in all: the last half second still reads 1 and the button is not back yet.
    device.advance(57.5);
    EXPECT_EQ(ui().text("getRegisterTime"), "1 秒");
    EXPECT_FALSE(ui().isShown("getRegisterBtn"));
    device.advance(0.5);
    EXPECT_FALSE(ui().isShown("getRegisterTime"));
    EXPECT_TRUE(ui().isShown("getRegisterBtn"));
    EXPECT_FALSE(login->codeCountdown->isRunning());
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
    // The cancelled countdown's label keeps the text it had when it was hidden; a lower number
    // here would mean it still ticks.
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
    EXPECT_TRUE(login->codeCountdown->isRunning());
    tap("getRegisterBtn");
    EXPECT_EQ(ui().text("getRegisterTime"), "59 秒");

    // Ending in login mode leaves the code button hidden.
    tap("btnTabLogin");
    // The tap above restarted the count, so a full 60 seconds are needed to reach its end.
    device.advance(60);
    EXPECT_FALSE(login->codeCountdown->isRunning());
    EXPECT_FALSE(ui().isShown("getRegisterBtn"));
    tap("btnTabRegister");
    EXPECT_TRUE(ui().isShown("getRegisterBtn"));
}

// An answer stops only the countdown it was sent with, and only while that run still counts: the
// other countdown running instead of it goes on to its end. (No newer run of its own can start
// meanwhile: a newer code request cancels the older, and a reset waits for the first answer.)
// Every request answers "sent" at once but the road's first of the answered kind, which is
// refused later.
TEST_F(LoginCountdownTest, AnAnswerStopsOnlyItsOwnCountdown) {
    struct Road {
        std::vector<const char*> taps;
        const char* answered;
        const char* told;
        const char* countingLabel;
        const char* returningButton;
    };
    const Road roads[] = {
        {{"getRegisterBtn", "replceBtn"}, "getRegistNote", "短信发送失败", "replceTime", "replceBtn"},
        {{"replceBtn", "getRegisterBtn"}, "noteResetPasswd", "系统忙", "getRegisterTime", "getRegisterBtn"},
    };
    const std::map<std::string, std::string> commandOf = {{"getRegisterBtn", "getRegistNote"},
                                                          {"replceBtn", "noteResetPasswd"}};
    const FakeReply sentReply = FakeReply::xml(reply("<rt>0</rt>"));
    server().reply("getRegistNote", FakeReply::stall());
    server().reply("noteResetPasswd", FakeReply::stall());
    // Counts per command over both roads, because stalled requests are addressed by their index
    // since the test began.
    std::map<std::string, std::size_t> sent;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.taps.size());
        closeDialog();
        showLogin();
        type("tfUserPhone", "13800000000");
        const std::size_t answered = sent[road.answered];
        for (const char* control : road.taps) {
            const std::string& opType = commandOf.at(control);
            const std::size_t nth = sent[opType]++;
            // In the second road noteResetPasswd has been sent once already, so answered is 1 and
            // the request with index 1 is the one left waiting.
            const bool answersNow = opType != road.answered || nth != answered;
            if (answersNow) {
                // Given before the tap, so the answer is ready when the request with that index
                // arrives.
                server().answerStalled(opType, nth, sentReply);
            }
            closeDialog();
            tap(control);
            ASSERT_TRUE(server().waitForCommands(opType, sent[opType]));
            if (answersNow) {
                ASSERT_TRUE(waitFor([&] { return dialogShown() || toastShown("新密码已发送到你的手机"); }));
            }
            device.advance(2);
        }
        // By now the second tap has cancelled the countdown this request started, so the refusal
        // must find nothing of its own to stop.
        server().answerStalled(road.answered, answered, FakeReply::xml(reply("<rt>1</rt>")));
        ASSERT_TRUE(waitFor(
            [&] { return (dialogShown() && dialogTexts().second == road.told) || toastShown(road.told); }));
        EXPECT_TRUE(ui().isShown(road.countingLabel));
        EXPECT_FALSE(ui().isShown(road.returningButton));
        const std::string shown = ui().text(road.countingLabel);
        device.advance(3);
        EXPECT_NE(ui().text(road.countingLabel), shown);
        // With the 5 seconds already advanced since the second tap, this carries the surviving
        // countdown past its end.
        device.advance(SmsCountdown::firstSecond);
        EXPECT_FALSE(ui().isShown(road.countingLabel));
        EXPECT_TRUE(ui().isShown(road.returningButton));
        // Lets the toast fade, so the next road cannot take it for its own.
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
    }
}
