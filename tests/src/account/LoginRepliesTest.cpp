/*
 * Runs the login screen against scripted server replies and checks what each one leads to: the
 * dialog or toast, the state of the submit button and countdown, the stored user and the screen
 * shown. Most tests walk a table of cases. For each case they open a fresh screen, set the reply,
 * fill the fields, tap, wait for the command and then for its reply to be read, and only then
 * check. The server keeps the commands of the whole test, so the tables carry a running count to
 * pick out the newest. The last tests cover what happens when something else occurs while a
 * command is in flight.
 */
#include <optional>

#include "store/ZQFileCenter.h"
#include "tests/src/account/LoginFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

using Dialog = std::optional<std::pair<std::string, std::string>>;

// A reply body and the title and text of the dialog it must bring up; without a value, no dialog
// may show.
struct ReplyCase {
    std::string body;
    Dialog dialog;
};

const std::string phone = "13800000000";
const std::string password = "secret1";
// What registration and login must send as userPassword for the password above, never the typed
// text itself. The two constants have to change together.
const std::string passwordDigest = "e5e86212b9af265ceaa0d65f329d0f32";

// The cases given, then every reply without a usable code, told as the command's first refusal.
std::vector<ReplyCase> withUnusableCodes(std::vector<ReplyCase> cases, const Dialog& firstRefusal) {
    // Only the body is kept of each unusable reply, since the tests wrap it in FakeReply::xml
    // themselves.
    return UnusableCodeReply::appendedTo(std::move(cases), [&](const UnusableCodeReply& unusable) {
        return ReplyCase{unusable.reply.body, firstRefusal};
    });
}

}  // namespace

class LoginRepliesTest : public LoginFixture {
  protected:
    // Each case on a fresh screen, with the dialog of the case before closed.
    void freshScreen() {
        // The dialog is one shared view that a new screen does not replace, so a dialog left open
        // would be read as the next case's.
        closeDialog();
        showLogin();
    }
    // The absence of a dialog is checked at once, without waiting, so call this only after the
    // reply has been read; earlier, the check would pass for a dialog still to come. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void expectDialog(const Dialog& expected, const std::string& body) {
        if (expected) {
            ASSERT_TRUE(waitForDialog()) << body;
            EXPECT_EQ(dialogTexts(), *expected) << body;
        } else {
            EXPECT_FALSE(dialogShown()) << body;
        }
    }
    // Needs a screen still in registration mode, the mode it opens in, because the code field is
    // hidden in login mode.
    void fillRegistration() {
        type("tfUserPhone", phone);
        type("tfUserPassword", password);
        type("tfRegisterCode", "123456");
    }
    void fillLogin() {
        tap("btnTabLogin");
        type("tfUserPhone", phone);
        type("tfUserPassword", password);
    }
    // The login that follows a registration must carry these same fields, so both kinds of test
    // compare with them.
    Fields loginFields() const {
        return {{"userPhone", phone},
                {"userPassword", passwordDigest},
                {"userDev", registrationId},
                {"userFlag", "2"}};
    }
};

// Codes 1 to 4 are refusals: they show a dialog and give the button back. Codes with no meaning
// here, such as 7 and -1, show nothing and let the countdown run on, as success does.
TEST_F(LoginRepliesTest, CodeRequestRepliesStopTheCountdownOnlyOnFailureCodes) {
    struct Case {
        ReplyCase reply;
        bool countdownRuns;
    };
    const std::vector<Case> cases = UnusableCodeReply::appendedTo(
        std::vector<Case>{
            {{reply("<rt>0</rt>"), std::pair{"成功", "验证码已发送"}}, true},
            {{reply("<rt>1</rt>"), std::pair{"失败", "短信发送失败"}}, false},
            {{reply("<rt>2</rt>"), std::pair{"失败", "手机号码格式错误"}}, false},
            {{reply("<rt>3</rt>"), std::pair{"失败", "手机号码已注册"}}, false},
            {{reply("<rt>4</rt>"), std::pair{"失败", "短信发送失败"}}, false},
            {{reply("<rt>7</rt>"), std::nullopt}, true},
            // A number with blanks around it or a sign is that number.
            {{reply("<rt> +2 </rt>"), std::pair{"失败", "手机号码格式错误"}}, false},
            {{reply("<rt>-1</rt>"), std::nullopt}, true},
        },
        [](const UnusableCodeReply& unusable) {
            return Case{{unusable.reply.body, std::pair{"失败", "短信发送失败"}}, false};
        });
    std::size_t sent = 0;
    for (const Case& c : cases) {
        freshScreen();
        server().reply("getRegistNote", FakeReply::xml(c.reply.body));
        // The blank and the ampersand must reach the server unchanged: the screen only checks that
        // the phone is not blank and leaves its format to the server.
        type("tfUserPhone", "1 3&8");
        tap("getRegisterBtn");
        ASSERT_EQ(awaitCommand("getRegistNote", ++sent).fields, (Fields{{"userPhone", "1 3&8"}}));
        ASSERT_TRUE(waitForReplyRead());
        expectDialog(c.reply.dialog, c.reply.body);
        // Label and button take each other's place, so exactly one of them shows after every
        // reply.
        EXPECT_EQ(ui().isShown("getRegisterTime"), c.countdownRuns) << c.reply.body;
        EXPECT_EQ(ui().isShown("getRegisterBtn"), !c.countdownRuns) << c.reply.body;
    }
}

TEST_F(LoginRepliesTest, CodeRequestWithBlankPhoneAsksForThePhone) {
    type("tfUserPhone", " \t ");
    tap("getRegisterBtn");
    // Read without waiting, because the check runs within the tap and no command goes out.
    EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"错误", "请填写手机号。"}));
    EXPECT_FALSE(login->codeCountdown->isRunning());
    EXPECT_FALSE(login->infoConnect);
}

TEST_F(LoginRepliesTest, EmptyFieldsAreCaughtBeforeSending) {
    struct Case {
        bool registration;
        std::string phone, password, code, message;
    };
    const Case cases[] = {
        {true, " ", "pw", "1", "请填写手机号"},
        {true, "1", "\t", "1", "请输入密码"},
        {true, "1", "pw", "", "请获取验证码 并填写正确"},
        {true, "1", "pw", "\u3000", "请获取验证码 并填写正确"},
        {false, "", "pw", "", "请填写手机号。"},
        {false, "\u3000 ", "pw", "", "请填写手机号。"},
        {false, "1", " ", "", "请输入密码。"},
    };
    for (const Case& c : cases) {
        freshScreen();
        if (!c.registration) {
            tap("btnTabLogin");
        }
        for (const auto& [field, text] :
             {std::pair{"tfUserPhone", c.phone}, std::pair{"tfUserPassword", c.password},
              std::pair{"tfRegisterCode", c.code}}) {
            // An empty text is not typed at all, so the field stays as the fresh screen made it.
            // Login mode has no code field to type into.
            if (!text.empty() && ui().isShown(field)) {
                type(field, text);
            }
        }
        tap("loginBtn");
        EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"错误", c.message}));
        EXPECT_TRUE(login->loginBtn->enabled);
        EXPECT_FALSE(login->infoConnect);
    }
    // Covers all cases together: not one of them sent a command of any kind.
    EXPECT_TRUE(server().commands().empty());
}

TEST_F(LoginRepliesTest, RegistrationRepliesAndTheLoginThatFollowsSuccess) {
    std::vector<ReplyCase> cases = withUnusableCodes(
        {
            {reply("<rt>1</rt>"), std::pair{"注册失败", "注册失败"}},
            {reply("<rt>2</rt>"), std::pair{"注册失败", "手机号码格式错误"}},
            {reply("<rt>3</rt>"), std::pair{"注册失败", "密码为空"}},
            {reply("<rt>4</rt>"), std::pair{"注册失败", "验证码失效，请重新获取验证码。"}},
            {reply("<rt>5</rt>"), std::pair{"注册失败", "验证码错误，请重新获取验证码。"}},
            {reply("<rt>8</rt>"), std::nullopt},
            {reply("<rt> 3 </rt>"), std::pair{"注册失败", "密码为空"}},
        },
        std::pair{"注册失败", "注册失败"});
    // Success has to come last. The login it sends stays in the server's list, and the wait below
    // would then end at once for any case after it.
    cases.push_back({reply("<rt>0</rt>"), std::pair{"成功", "注册成功"}});
    // The login never gets an answer here, so the checks after the loop see the screen while it is
    // still in flight.
    server().reply("phoneLogin", FakeReply::stall());
    std::size_t sent = 0;
    for (const ReplyCase& c : cases) {
        freshScreen();
        server().reply("phoneResist", FakeReply::xml(c.body));
        fillRegistration();
        tap("loginBtn");
        // The button is disabled within the tap, before any reply can have arrived.
        EXPECT_FALSE(login->loginBtn->enabled);
        ASSERT_EQ(awaitCommand("phoneResist", ++sent).fields,
                  (Fields{{"userPassword", passwordDigest}, {"userPhone", phone}, {"verCode", "123456"}}));
        // Read once submit is back, or once the login a success leads to went out.
        ASSERT_TRUE(waitFor([this] {
            return login->loginBtn->enabled || !server().commands("phoneLogin").empty();
        })) << c.body;
        expectDialog(c.dialog, c.body);
    }
    // Only the successful registration logs in, with the same phone and password; submit waits for
    // that login too.
    EXPECT_EQ(awaitCommand("phoneLogin").fields, loginFields());
    // The count also shows that none of the refused registrations went on to log in.
    EXPECT_EQ(server().commands("phoneLogin").size(), 1u);
    EXPECT_FALSE(login->loginBtn->enabled);
}

TEST_F(LoginRepliesTest, FailedLoginRepliesShowTheirDialogAndKeepTheScreen) {
    // Code 6 shows no dialog, yet it still counts as a failed login: the button comes back and
    // nobody is logged in.
    const std::vector<ReplyCase> cases = withUnusableCodes(
        {
            {reply("<rt>1</rt>"), std::pair{"登录失败", "登录失败"}},
            {reply("<rt>2</rt>"), std::pair{"登录失败", "手机号格式错误或密码为空"}},
            {reply("<rt>3</rt>"), std::pair{"登录失败", "手机号或密码错误"}},
            {reply("<rt>4</rt>"), std::pair{"登录失败", "验证码失效，请重新获取验证码。"}},
            {reply("<rt>6</rt>"), std::nullopt},
            // A success naming no user, or a user of blanks, fails as a refusal does.
            {reply("<rt>0</rt><userName>a</userName>"), std::pair{"登录失败", "登录失败"}},
            {reply("<rt>0</rt><userId> \t</userId>"), std::pair{"登录失败", "登录失败"}},
            {reply("<rt>0</rt><userId>\u3000</userId>"), std::pair{"登录失败", "登录失败"}},
        },
        std::pair{"登录失败", "登录失败"});
    std::size_t sent = 0;
    for (const ReplyCase& c : cases) {
        freshScreen();
        server().reply("phoneLogin", FakeReply::xml(c.body));
        fillLogin();
        tap("loginBtn");
        EXPECT_FALSE(login->loginBtn->enabled);
        ASSERT_EQ(awaitCommand("phoneLogin", ++sent).fields, loginFields());
        ASSERT_TRUE(waitForReplyRead());
        expectDialog(c.dialog, c.body);
        EXPECT_TRUE(login->loginBtn->enabled) << c.body;
        EXPECT_FALSE(showsTabFrame()) << c.body;
        EXPECT_FALSE(userLoggedIn()) << c.body;
    }
    // Checked once after all cases: no failed login, not even one with code 0, may leave a user
    // behind.
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo(), nullptr);
}

TEST_F(LoginRepliesTest, SuccessfulLoginStoresTheUserAndShowsTheTabFrame) {
    server().reply("phoneLogin",
                   FakeReply::xml(reply("<rt>0</rt><userId>1001</userId><userName>跑者</userName>")));
    fillLogin();
    tap("loginBtn");
    // The tab frame is the last visible result of a login, so the stored user is read only after
    // it shows.
    ASSERT_TRUE(waitFor([this] { return showsTabFrame(); }));
    EXPECT_TRUE(userLoggedIn());
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->userId.text(), "1001");
    EXPECT_EQ(stored->userName.text(), "跑者");
    // The cast cannot give null here, since showsTabFrame has just found a navigation controller
    // at the root.
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(window().rootViewController());
    EXPECT_TRUE(navigation->navigationBarHidden);
}

TEST_F(LoginRepliesTest, ALoginReplyDeclaredInGbkIsRead) {
    // "晨跑者" in GBK.
    server().reply("phoneLogin", FakeReply::xml("<?xml version=\"1.0\" encoding=\"GBK\"?><rs><rt>0</rt>"
                                                "<userId>1001</userId><userName>\xB3\xBF\xC5\xDC\xD5\xDF"
                                                "</userName></rs>"));
    fillLogin();
    tap("loginBtn");
    ASSERT_TRUE(waitFor([this] { return showsTabFrame(); }));
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    ASSERT_NE(stored, nullptr);
    // The expected text is not in GBK, so it matches only if the reply was converted by its
    // declared encoding.
    EXPECT_EQ(stored->userName.text(), "晨跑者");
}

// The reply carries only an id and a name. If the id is the stored one, 7, the old sign and phone
// are kept; for 8 they must be gone, the sign reading empty and the phone a single blank. The name
// comes from the reply in both cases.
TEST_F(LoginRepliesTest, AnotherUserDoesNotInheritTheStoredUsersFields) {
    struct Case {
        std::string replyUserId;
        std::string sign;
        std::string userPhone;
    };
    const Case cases[] = {
        {"8", "", " "},
        {"7", "old sign", "139"},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        // Also takes away the tab frame the case before ended on, which would otherwise satisfy
        // the wait below before this login is answered.
        freshScreen();
        UserInfo previous;
        previous.userId = "7";
        previous.sign = "old sign";
        previous.userPhone = "139";
        // Must be stored before the tap: a user stored while the login is in flight makes its
        // answer count for nothing, as the next test shows.
        ZQFileCenter::sharedFileCenter().saveUserInfo(previous);
        server().reply("phoneLogin", FakeReply::xml(reply("<rt>0</rt><userId>" + c.replyUserId +
                                                          "</userId><userName>n</userName>")));
        fillLogin();
        tap("loginBtn");
        awaitCommand("phoneLogin", ++sent);
        ASSERT_TRUE(waitFor([this] { return showsTabFrame(); }));
        auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
        EXPECT_EQ(stored->userId.text(), c.replyUserId);
        EXPECT_EQ(stored->userName.text(), "n");
        EXPECT_EQ(stored->sign.text(), c.sign) << c.replyUserId;
        EXPECT_EQ(stored->userPhone.text(), c.userPhone) << c.replyUserId;
    }
}

// The user stored meanwhile is not the one the login was sent for: its answer logs nobody in.
TEST_F(LoginRepliesTest, ALoginAnsweredAfterAnotherUserWasStoredChangesNothing) {
    server().reply("phoneLogin", FakeReply::stall());
    fillLogin();
    tap("loginBtn");
    awaitCommand("phoneLogin");
    UserInfo other;
    other.userId = "2002";
    other.userName = "林小跑";
    ZQFileCenter::sharedFileCenter().saveUserInfo(other);
    server().answerStalled(
        "phoneLogin", 0, FakeReply::xml(reply("<rt>0</rt><userId>1001</userId><userName>晨跑者</userName>")));
    // Nothing is expected to change, so there is no condition to wait for.
    settle();
    EXPECT_FALSE(showsTabFrame());
    EXPECT_FALSE(userLoggedIn());
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->userId.text(), "2002");
    EXPECT_EQ(stored->userName.text(), "林小跑");
}

// Three ways to get no readable answer: none within 15 seconds, a body whose rt element is never
// closed, and a dropped connection. All end in the same toast and an enabled button.
TEST_F(LoginRepliesTest, ConnectionFailuresGiveTheSubmitButtonBack) {
    struct Case {
        const char* name;
        FakeReply answer;
        double advance;
    };
    const Case cases[] = {
        {"time-out", FakeReply::stall(), 15},
        {"not xml", FakeReply::xml("<rs><rt>0</rs>"), 0},
        {"dropped", FakeReply::close(), 0},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        freshScreen();
        server().reply("phoneLogin", c.answer);
        fillLogin();
        tap("loginBtn");
        awaitCommand("phoneLogin", ++sent);
        // Only the stalled case needs time to pass, and the command must be out before the clock
        // moves, or the time-out would not cover it.
        device.advance(c.advance);
        ASSERT_TRUE(waitForToast("网络不给力")) << c.name;
        EXPECT_TRUE(login->loginBtn->enabled) << c.name;
        // Every case expects the same text, so a toast still showing would pass for the next
        // one's.
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
    }
}

TEST_F(LoginRepliesTest, ACommandThatCancelsTheLoginInFlightGivesTheButtonBack) {
    server().reply("phoneLogin", FakeReply::stall());
    server().reply("getRegistNote", FakeReply::stall());
    fillLogin();
    tap("loginBtn");
    awaitCommand("phoneLogin");
    EXPECT_FALSE(login->loginBtn->enabled);
    // The code button shows only in registration mode, so the user has to switch back before
    // asking for a code.
    tap("btnTabRegister");
    tap("getRegisterBtn");
    // Checked before any reply: the stalled login can give no answer, so it is the cancelling
    // itself that enables the button.
    EXPECT_TRUE(login->loginBtn->enabled);
    awaitCommand("getRegistNote");
}

// The account exists once the server took it: a code asked for meanwhile cancels nothing, the
// registration is told and its login done, and submit takes no taps until that login answered.
TEST_F(LoginRepliesTest, ACodeAskedWhileRegisteringLeavesTheRegistrationToAnswerAndLogIn) {
    server().reply("phoneResist", FakeReply::stall());
    server().reply("getRegistNote", FakeReply::xml(reply("<rt>3</rt>")));
    server().reply("phoneLogin", FakeReply::stall());
    fillRegistration();
    tap("loginBtn");
    awaitCommand("phoneResist");
    tap("getRegisterBtn");
    awaitCommand("getRegistNote");
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"失败", "手机号码已注册"}));
    closeDialog();
    // The code request has been answered by now, but the registration is still waiting, and that
    // alone must keep submit disabled.
    expectTakesNoTaps("loginBtn");

    server().answerStalled("phoneResist", 0, FakeReply::xml(reply("<rt>0</rt>")));
    ASSERT_TRUE(waitFor([this] { return !server().commands("phoneLogin").empty(); }));
    EXPECT_EQ(dialogTexts(), (std::pair<std::string, std::string>{"成功", "注册成功"}));
    EXPECT_EQ(server().commands("phoneLogin").front().fields, loginFields());
    EXPECT_FALSE(login->loginBtn->enabled) << "its login is on its way";

    // An id without a name is enough for the login to succeed.
    server().answerStalled("phoneLogin", 0, FakeReply::xml(reply("<rt>0</rt><userId>5</userId>")));
    ASSERT_TRUE(waitFor([this] { return showsTabFrame(); }));
    EXPECT_TRUE(userLoggedIn());
    // The tap tried while submit was disabled must not have sent a second registration.
    EXPECT_EQ(server().commands("phoneResist").size(), 1u);
}
