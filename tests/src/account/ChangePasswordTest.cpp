#include "account/ChangePasswordViewController.h"
#include "net/MyMD5.h"
#include "store/ZQFileCenter.h"
#include "tests/src/account/AccountFixture.h"
#include "tests/support/UnusableCodeReply.h"

class ChangePasswordTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        UserInfo user;
        user.userId = "42";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        showScreen();
    }
    // Pushed over the profile editing screen it returns to.
    void showScreen() {
        auto below = std::make_shared<kit::ViewController>();
        navigation = kit::NavigationController::make(below);
        window().setRootViewController(navigation);
        auto pushed =
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("ChangePasswordViewController");
        navigation->pushViewController(pushed, false);
        screen = dynamic_cast<ChangePasswordViewController*>(pushed.get());
    }
    void enter(const std::string& old, const std::string& fresh, const std::string& again) {
        for (const auto& [field, text] :
             {std::pair{"oldPass", old}, std::pair{"pass", fresh}, std::pair{"rePass", again}}) {
            if (!text.empty()) {
                type(field, text);
            }
        }
    }
    bool onScreen() const { return navigation->topViewController().get() == screen; }

    std::shared_ptr<kit::NavigationController> navigation;
    ChangePasswordViewController* screen = nullptr;
};

TEST_F(ChangePasswordTest, TheSixteenthCharacterClosesTheKeyboard) {
    ui().type("pass", "abcdefghijklmnopq");
    EXPECT_EQ(screen->pass->text(), "abcdefghijklmnop");
    EXPECT_FALSE(screen->pass->isFirstResponder());
    ASSERT_TRUE(ui().paste("rePass", "0123456789abcdefghij"));
    EXPECT_EQ(screen->rePass->text(), "0123456789abcdef");
}

// Registration sets no limit, so an old password of any length must be typed whole and sent.
TEST_F(ChangePasswordTest, TheOldPasswordIsNeverCut) {
    const std::string old = "a-registered-password-of-30chr";
    enter(old, "newpass1", "newpass1");
    EXPECT_EQ(screen->oldPass->text(), old);
    tap("save:");
    EXPECT_EQ(awaitCommand("updateUserPassword").field("password"), MyMD5::md5(old));
}

TEST_F(ChangePasswordTest, ChecksComeBeforeSending) {
    struct Case {
        std::string fresh, again, toast;
    };
    const Case cases[] = {
        {"12345", "12345", "请输入6到16位的密码"},
        {"123456", "123457", "两次密码输入不一致"},
    };
    for (const Case& c : cases) {
        showScreen();
        enter("old", c.fresh, c.again);
        tap("save:");
        EXPECT_TRUE(toastShown(c.toast)) << c.toast;
        EXPECT_FALSE(screen->infoConnect);
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
    }
}

TEST_F(ChangePasswordTest, RepliesAreShownAndSuccessReturns) {
    struct Case {
        FakeReply answer;
        std::string toast;
        bool leaves;
    };
    // A reply without a usable code is told as the first refusal.
    const std::vector<Case> cases = UnusableCodeReply::appendedTo(
        std::vector<Case>{
            {FakeReply::xml(reply("<rt>2</rt>")), "原密码不正确", false},
            {FakeReply::xml(reply("<rt>3</rt>")), "新密码与原密码相同", false},
            {FakeReply::xml(reply("<rt>1</rt>")), "网络不给力", false},
            {FakeReply::close(), "网络不给力", false},
            {FakeReply::xml(reply("<rt>\n 2 </rt>")), "原密码不正确", false},
            {FakeReply::xml(reply("<rt>0</rt>")), "密码修改成功", true},
            {FakeReply::xml(reply("<rt> +0 </rt>")), "密码修改成功", true},
        },
        [](const UnusableCodeReply& unusable) {
            return Case{unusable.reply, "网络不给力", false};
        });
    std::size_t sent = 0;
    for (const Case& c : cases) {
        showScreen();
        server().reply("updateUserPassword", c.answer);
        // The old password is the server's to judge, even when empty.
        enter("", "newpass1", "newpass1");
        tap("save:");
        EXPECT_EQ(awaitCommand("updateUserPassword", ++sent).fields,
                  (Fields{{"userId", "42"},
                          {"password", "d41d8cd98f00b204e9800998ecf8427e"},
                          {"password2", "fcccca750f896af3625966911a276bc8"}}));
        ASSERT_TRUE(waitForToast(c.toast)) << c.toast;
        EXPECT_EQ(onScreen(), !c.leaves) << c.toast;
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
    }
}

TEST_F(ChangePasswordTest, AReplyWithoutResultCodeIsNotReadAsTheLastOne) {
    server().reply("updateUserPassword", FakeReply::xml(reply("<rt>2</rt>")));
    enter("a", "newpass1", "newpass1");
    tap("save:");
    ASSERT_TRUE(waitForToast("原密码不正确"));
    device.advance(ZQShowMessage::toastFadeSeconds + 1);
    server().reply("updateUserPassword", FakeReply::xml(reply("<msg>x</msg>")));
    tap("save:");
    awaitCommand("updateUserPassword", 2);
    settle();
    // Told as the first refusal, not as the refusal before.
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"网络不给力"});
    EXPECT_TRUE(onScreen());
}

// A second change would be checked against the password the first replaces: while one is in
// flight, 保存 and the fields take no taps, on this screen and on one opened again after leaving
// it; the success closes the screen that sent it, not the one shown now.
TEST_F(ChangePasswordTest, WhileAChangeIsInFlightSaveAndTheFieldsTakeNoTaps) {
    const std::string opType = "updateUserPassword";
    server().reply(opType, FakeReply::stall());
    enter("old", "newpass1", "newpass1");
    tap("save:");
    awaitCommand(opType);
    for (const char* control : {"saveBtn", "oldPass", "pass", "rePass"}) {
        expectTakesNoTaps(control);
    }
    EXPECT_EQ(screen->pass->text(), "newpass1");
    tap("doBack:");
    showScreen();
    expectTakesNoTaps("saveBtn");
    expectTakesNoTaps("pass");
    settle();
    EXPECT_EQ(server().commands(opType).size(), 1u);

    server().answerStalled(opType, 0, FakeReply::xml(reply("<rt>0</rt>")));
    ASSERT_TRUE(waitForToast("密码修改成功"));
    EXPECT_TRUE(onScreen()) << "the screen shown now did not send the change";
    enter("newpass1", "newpass2", "newpass2");
    tap("save:");
    EXPECT_EQ(awaitCommand(opType, 2).field("password"), MyMD5::md5("newpass1"));
}

// The change outlives the screen: answered after the user went back, it is still told, and the
// screen the user went back to stays.
TEST_F(ChangePasswordTest, AChangeAnsweredAfterTheUserLeftIsStillTold) {
    server().reply("updateUserPassword", FakeReply::stall());
    enter("old", "newpass1", "newpass1");
    tap("save:");
    awaitCommand("updateUserPassword");
    tap("doBack:");
    ASSERT_FALSE(onScreen());
    auto below = navigation->topViewController();
    server().answerStalled("updateUserPassword", 0, FakeReply::xml(reply("<rt>0</rt>")));
    ASSERT_TRUE(waitForToast("密码修改成功"));
    EXPECT_EQ(navigation->topViewController(), below);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}
