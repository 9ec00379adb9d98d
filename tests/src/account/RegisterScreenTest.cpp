/*
 * Checks the phone registration screen: what its fields accept, how the code button and its
 * countdown label behave, and how a registration ends. Each test gets a fresh screen from SetUp
 * and sets the server's reply before tapping, then waits for the button to be enabled again as the
 * sign that the request is over. The code request and the registration are separate requests with
 * separate buttons. Times are tested by advancing the device clock, so no test waits out the real
 * minute.
 */
#include "account/RegisterViewController.h"
#include "tests/src/account/AccountFixture.h"
#include "tests/support/UnusableCodeReply.h"

class RegisterScreenTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        screen = &show<RegisterViewController>("RegisterViewController");
    }
    void fill(const std::string& phone, const std::string& password, const std::string& code) {
        type("phoneText", phone);
        type("passwordText", password);
        type("codeText", code);
    }
    // Being enabled is not enough to tell a success, since a failed registration gives the button
    // back too; the image makes the difference.
    bool registerButtonIsDone() const {
        auto image = screen->registerBtn->backgroundImage(kit::Button::State::Normal);
        return screen->registerBtn->enabled && image && image->name() == "RegisterOk";
    }

    // Not an owner. The last test points it at a second screen and keeps the first one alive by a
    // shared pointer.
    RegisterViewController* screen = nullptr;
};

TEST_F(RegisterScreenTest, FilterRefusesOtherCharactersAndCutsLongPastes) {
    // The space is refused with an alert while the digit before it stays.
    ui().type("phoneText", "1 ");
    EXPECT_EQ(device.frontAlertTitle(), "错误密码只能包含字母和数字,请重新设置密码。");
    ASSERT_TRUE(ui().answerAlert(0));
    EXPECT_EQ(screen->phoneText->text(), "1");

    type("passwordText", "a,B.9");
    EXPECT_EQ(screen->passwordText->text(), "a,B.9");
    // Pastes are cut to what still fits, not refused. The phone holds 11 characters: the "1"
    // already there plus the first 10 pasted. The code holds 6, so "98765432" becomes "987654".
    // The password holds 16: five typed characters plus the 11 letters up to "k".
    ASSERT_TRUE(ui().paste("phoneText", "2345678901234567890"));
    EXPECT_EQ(screen->phoneText->text(), "12345678901");
    ASSERT_TRUE(ui().paste("codeText", "98765432"));
    EXPECT_EQ(screen->codeText->text(), "987654");
    ASSERT_TRUE(ui().paste("passwordText", "abcdefghijklmnopqrst"));
    EXPECT_EQ(screen->passwordText->text(), "a,B.9abcdefghijk");

    EXPECT_TRUE(ui().pressReturn("codeText"));
    EXPECT_FALSE(screen->codeText->isFirstResponder());
}

// A reply that was read ends the button's lock and the label together, long before the minute is
// over, and its code is kept in c_codeStr.
TEST_F(RegisterScreenTest, CodeCountdownEndsWhenTheReplyHasBeenRead) {
    server().reply("getRegistNote", FakeReply::xml(reply("<rt>3</rt>")));
    type("phoneText", "13800000000");
    tap("codeBtn");
    EXPECT_EQ(ui().text("timeLabel"), "59 秒");
    EXPECT_FALSE(screen->codeBtn->enabled);
    EXPECT_EQ(screen->codeBtn->alpha, 0.5);
    EXPECT_EQ(awaitCommand("getRegistNote").fields, (Fields{{"userPhone", "13800000000"}}));
    ASSERT_TRUE(waitFor([this] { return screen->codeBtn->enabled; }));
    EXPECT_FALSE(ui().isShown("timeLabel"));
    EXPECT_EQ(screen->codeBtn->alpha, 1.0);
    EXPECT_EQ(screen->c_codeStr, "3");
}

// Button and label run on different limits. The button comes back 15 seconds after the tap: still
// off at 2 + 12.5 = 14.5, on at 15. The label goes on counting and shows 60 minus the seconds
// passed, so 58 at 2 and 45 at 15.
TEST_F(RegisterScreenTest, WithoutAReplyTheButtonReturnsAtTheTimeOutAndTheLabelAtTheSixtiethTick) {
    server().reply("getRegistNote", FakeReply::stall());
    tap("codeBtn");
    awaitCommand("getRegistNote");
    device.advance(2);
    EXPECT_EQ(ui().text("timeLabel"), "58 秒");
    device.advance(12.5);
    EXPECT_FALSE(screen->codeBtn->enabled);
    device.advance(0.5);
    EXPECT_TRUE(screen->codeBtn->enabled);
    EXPECT_EQ(ui().text("timeLabel"), "45 秒");
    // This makes 59 seconds, where the label is still up; the sixtieth tick removes it.
    device.advance(44);
    EXPECT_TRUE(ui().isShown("timeLabel"));
    device.advance(1);
    EXPECT_FALSE(ui().isShown("timeLabel"));
}

// Unlike a reply that was read, a closed connection frees the button but leaves the label
// counting: 57 after three seconds.
TEST_F(RegisterScreenTest, FailedCodeConnectionGivesTheButtonBackWhileTheLabelCountsOn) {
    server().reply("getRegistNote", FakeReply::close());
    tap("codeBtn");
    ASSERT_TRUE(waitFor([this] { return screen->codeBtn->enabled; }));
    device.advance(3);
    EXPECT_EQ(ui().text("timeLabel"), "57 秒");
}

// The code has five characters where an accepted registration has six. Tapping register then sends
// nothing, but it still ends the running countdown and frees the code button.
TEST_F(RegisterScreenTest, ShortFieldsOnlyStopTheCountdown) {
    server().reply("getRegistNote", FakeReply::stall());
    fill("13800000000", "abcdef", "12345");
    tap("codeBtn");
    tap("registerBtn");
    EXPECT_FALSE(ui().isShown("timeLabel"));
    EXPECT_TRUE(screen->codeBtn->enabled);
    EXPECT_FALSE(screen->registerConnect);
    EXPECT_TRUE(screen->registerBtn->enabled);
}

TEST_F(RegisterScreenTest, RegistrationHoldsTheButtonUntilTheReplyWasRead) {
    // The rt element is not closed, so this is not well-formed XML. Its 0 must not pass for a
    // success.
    server().reply("phoneResist", FakeReply::xml("<rs><rt>0</rs>"));
    fill("13800000000", "runner123", "123456");
    tap("registerBtn");
    EXPECT_FALSE(screen->registerBtn->enabled);
    // The password goes out as 32 hex digits, not as it was typed.
    EXPECT_EQ(awaitCommand("phoneResist").fields,
              (Fields{{"userPassword", "b4258463433991662fa001daafebfb2d"},
                      {"userPhone", "13800000000"},
                      {"verCode", "123456"}}));
    // An unreadable reply counts as a failed connection; the next reply is read again.
    ASSERT_TRUE(waitFor([this] { return screen->registerBtn->enabled; }));
    EXPECT_FALSE(registerButtonIsDone());

    server().reply("phoneResist", FakeReply::xml(reply("<rt>0</rt>")));
    tap("registerBtn");
    ASSERT_TRUE(waitFor([this] { return registerButtonIsDone(); }));
    EXPECT_EQ(screen->r_registerStr, "0");
    // The parser is let go once the reply has been read.
    EXPECT_FALSE(screen->registerParser);
    EXPECT_FALSE(dialogShown());
}

// Only a success takes the success look; a refusal is told, and a reply without a usable code is
// the first refusal.
TEST_F(RegisterScreenTest, ARefusedRegistrationShowsWhyAndKeepsThePlainButton) {
    struct Case {
        std::string body;
        std::string text;
    };
    // The two known codes have their own texts. Each unusable reply is turned into a case with the
    // general text and run through the same loop.
    const std::vector<Case> cases = UnusableCodeReply::appendedTo(
        std::vector<Case>{{reply("<rt>2</rt>"), "手机号码格式错误"},
                          {reply("<rt>5</rt>"), "验证码错误，请重新获取验证码。"}},
        [](const UnusableCodeReply& unusable) {
            return Case{unusable.reply.body, "注册失败"};
        });
    fill("13800000000", "runner123", "123456");
    std::size_t sent = 0;
    for (const Case& c : cases) {
        // The dialog of the case before has to be gone, or the check below would be met by it.
        closeDialog();
        server().reply("phoneResist", FakeReply::xml(c.body));
        tap("registerBtn");
        // The server keeps the commands of all passes, so the number awaited grows by one each
        // time.
        awaitCommand("phoneResist", ++sent);
        ASSERT_TRUE(waitFor([this] { return screen->registerBtn->enabled; })) << c.body;
        EXPECT_FALSE(registerButtonIsDone()) << c.body;
        ASSERT_TRUE(dialogShown()) << c.body;
        EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"注册失败", c.text})) << c.body;
    }
}

// The account exists once the server took it: a screen opened again meanwhile takes no second
// registration, and the answer is still read by the screen that sent it after it was left.
TEST_F(RegisterScreenTest, ARegistrationInFlightIsReadAfterLeavingAndTakesNoSecond) {
    server().reply("phoneResist", FakeReply::stall());
    fill("13800000000", "secret1", "123456");
    tap("registerBtn");
    awaitCommand("phoneResist");
    // Holds the first screen after it has left the window, so its button can still be examined
    // once the answer arrives.
    auto sender = std::static_pointer_cast<RegisterViewController>(screen->shared_from_this());
    screen = &show<RegisterViewController>("RegisterViewController");
    expectTakesNoTaps("registerBtn");

    server().answerStalled("phoneResist", 0, FakeReply::xml(reply("<rt>0</rt>")));
    // The second screen's button becomes free when the first screen's request ends, yet it must
    // not take the success image.
    ASSERT_TRUE(waitFor([&] { return screen->registerBtn->enabled; }));
    auto image = sender->registerBtn->backgroundImage(kit::Button::State::Normal);
    EXPECT_TRUE(image && image->name() == "RegisterOk");
    EXPECT_FALSE(registerButtonIsDone()) << "the screen shown now registered nothing";
    EXPECT_EQ(server().commands("phoneResist").size(), 1u);
}
