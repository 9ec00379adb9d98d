/*
 * Runs the login screen: one form that either registers a phone number or logs it in, with WeChat
 * and QQ logins and a password reset beside it. Commands go out on three separate tracks:
 * infoConnect for code requests and logins, registerConnect for a registration and the login after
 * it, replceRequest for the reset. Replies on the first two come back through the delegate
 * methods, which choose the handler by connect id; the reset answers through its own callback. A
 * successful login of whatever kind ends in loginReplied, which replaces the window's root with
 * the home page.
 */
#include "account/LoginViewController.h"

#include "account/AccountResult.h"
#include "account/AccountWrites.h"
#include "account/LoginRt.h"
#include "kit/clients/PushClient.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Utf16.h"
#include "kit/ui/Window.h"
#include "net/MyMD5.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "records/UserInfo.h"
#include "share/ZQThirdLogin.h"
#include "ui/DialogView.h"
#include "ui/PendingWriteGate.h"
#include "ui/UserEndings.h"
#include "ui/ZQShowMessage.h"

namespace {

// These ids come back with the reply or the timeout and decide which handler runs, which
// connection is released and whether the submit button is enabled again.
constexpr const char* registerCodeId = "requestRegisterCode";
constexpr const char* registerId = "requestRegister";
// The login that follows a registration, sent on the registration's own connection.
constexpr const char* registeredLoginId = "registeredLogin";
constexpr const char* phoneLoginId = "phoneLogin";
constexpr const char* thirdLoginId = "thirdPartyLogin";
constexpr const char* resetId = "replceUserPassWord";
// The reset needs at least this many characters of phone text, untrimmed.
constexpr std::size_t shortestResetPhone = 11;

// The general refusal of a login.
constexpr std::int64_t loginRefused = 1;

}  // namespace

LoginViewController::~LoginViewController() {
    // registerConnect is not cancelled here, in keeping with the rule at startRegistration.
    if (infoConnect) {
        infoConnect->cancelConnect();
    }
}

// Building the scene.

void LoginViewController::loadView() {
    kit::ViewController::loadView();
    buildControls();
}

void LoginViewController::buildControls() {
    using kit::Rect;
    // Drawn for the 375 × 667 phone and fitted to this one: on a short screen the WeChat and QQ
    // buttons still stand above its bottom.
    const kit::Screen& screen = kit::Screen::mainScreen();
    using Screen = LoginViewController;
    // The buttons with an empty title get their look from background images, or show none of their
    // own here. The outlets set below are used unchecked by viewDidLoad, so the whole scene must
    // be built first.
    kit::SceneBuilder scene(*this, *view());
    btnTabRegister = scene.button("btnTabRegister", screen.fitted(Rect::make(40, 120, 140, 40)), "",
                                  "doRegister:", &Screen::doRegister);
    btnTabLogin = scene.button("btnTabLogin", screen.fitted(Rect::make(195, 120, 140, 40)), "",
                               "doLogin:", &Screen::doLogin);
    tfUserPhone = scene.field("tfUserPhone", screen.fitted(Rect::make(40, 180, 295, 40)), "手机号");
    tfUserPassword = scene.field("tfUserPassword", screen.fitted(Rect::make(40, 230, 295, 40)), "密码");
    tfUserPassword->secureTextEntry = true;
    yanzhenImage = scene.add<kit::ImageView>("yanzhenImage", screen.fitted(Rect::make(40, 280, 40, 40)));
    tfRegisterCode = scene.field("tfRegisterCode", screen.fitted(Rect::make(85, 280, 150, 40)), "验证码");
    getRegisterBtn = scene.button("getRegisterBtn", screen.fitted(Rect::make(245, 280, 90, 40)), "获取验证码",
                                  "doCodeBtn:", &Screen::doCodeBtn);
    // The label has the very frame of getRegisterBtn, so one of the two has to be hidden while the
    // other shows. replceTime and replceBtn share a frame in the same way.
    getRegisterTime = scene.label("getRegisterTime", screen.fitted(Rect::make(245, 280, 90, 40)));
    loginBtn =
        scene.button("loginBtn", screen.fitted(Rect::make(40, 340, 295, 44)), "", "LetGo:", &Screen::LetGo);
    replceBtn = scene.button("replceBtn", screen.fitted(Rect::make(235, 395, 100, 30)), "忘记密码",
                             "doReplaceBtn:", &Screen::doReplaceBtn);
    replceTime = scene.label("replceTime", screen.fitted(Rect::make(235, 395, 100, 30)));
    for (kit::Label* countdown : {getRegisterTime, replceTime}) {
        countdown->hidden = true;
    }
    // In login mode the code button stays hidden when its wait ends.
    codeCountdown.emplace(*getRegisterTime, [this] { getRegisterBtn->hidden = !registOrLogin; });
    // The reset button belongs to both modes, so its return needs no look at registOrLogin.
    replaceCountdown.emplace(*replceTime, [this] { replceBtn->hidden = false; });
    weiChatBtn = scene.button("weiChatBtn", screen.fitted(Rect::make(100, 500, 60, 60)), "",
                              "weChatLogin:", &Screen::weChatLogin);
    QQBtn =
        scene.button("QQBtn", screen.fitted(Rect::make(215, 500, 60, 60)), "", "QQLogin:", &Screen::QQLogin);
    // The buttons for a single provider share one centred place, (375 - 60) / 2 being about 157.
    // They may overlap because viewWillAppear shows at most one of them.
    weiXinBtn1 = scene.button("weiXinBtn1", screen.fitted(Rect::make(157, 500, 60, 60)), "",
                              "weChatLogin:", &Screen::weChatLogin);
    QQBtn1 =
        scene.button("QQBtn1", screen.fitted(Rect::make(157, 500, 60, 60)), "", "QQLogin:", &Screen::QQLogin);
}

void LoginViewController::viewDidLoad() {
    tfUserPhone->keyboardType = kit::TextInput::KeyboardType::NumberPad;
    kit::Color placeholderColor = kit::Color::rgba(251 / 255.0, 123 / 255.0, 65 / 255.0, 1.0);
    for (kit::TextField* field : {tfUserPhone, tfUserPassword, tfRegisterCode}) {
        field->placeholderColor = placeholderColor;
    }
    // The view keeps the recognizer and the screen keeps the view, so the handler holds the screen
    // weakly to avoid a cycle.
    view()->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapBackView", kit::weakly(this, [](LoginViewController& screen, kit::TapGestureRecognizer&) {
            screen.tapBackView();
        })));
    // The screen starts in register mode. The call also gives the tabs and the submit button their
    // first background images.
    doRegister();
    // Read once here and sent as userDev by both loginCommand and requestThirdLogin.
    vtUserDev = kit::PushClient::shared().registrationID();
    // A registration and the login it leads to go once: submit takes no taps until both answered.
    PendingWriteGate::bind(*loginBtn, AccountWrites::registration);
    PendingWriteGate::bind(*replceBtn, AccountWrites::passwordReset);
}

// The choice of provider buttons is made anew at each appearance. With both usable the pair
// weiChatBtn and QQBtn shows; with WeChat alone, weiXinBtn1; with QQ alone or neither, QQBtn1. The
// conditions exclude one another, so exactly one of these three sets is visible.
void LoginViewController::viewWillAppear(bool) {
    const auto& manager = ZQThirdLogin::defaultThirdLoginManager();
    bool weChatUsable = manager->checkWX();
    bool qqUsable = manager->checkQQ();
    bool both = weChatUsable && qqUsable;
    weiChatBtn->hidden = !both;
    QQBtn->hidden = !both;
    weiXinBtn1->hidden = !(weChatUsable && !qqUsable);
    // QQ stays offered without the QQ application: its library then logs in on its own page.
    QQBtn1->hidden = weChatUsable;
}

// The field being edited is not tracked, so all three are asked to give up the keyboard.
void LoginViewController::tapBackView() {
    for (kit::TextField* field : {tfUserPhone, tfUserPassword, tfRegisterCode}) {
        field->resignFirstResponder();
    }
}

// Modes.

void LoginViewController::doRegister() {
    btnTabRegister->setBackgroundImageNamed("newUserBtn");
    btnTabLogin->setBackgroundImageNamed("userLoginBtnRe");
    loginBtn->setBackgroundImageNamed("siginIn");
    // LetGo reads this flag to choose between registering and logging in, and the code countdown
    // reads it when it ends.
    registOrLogin = true;
    yanzhenImage->hidden = false;
    getRegisterBtn->hidden = false;
    tfRegisterCode->hidden = false;
    getRegisterTime->hidden = true;
}

// Hides everything that concerns the code. A countdown under way is not stopped here; when it
// ends, its callback finds registOrLogin false and keeps the code button hidden.
void LoginViewController::doLogin() {
    btnTabRegister->setBackgroundImageNamed("newUserBtnRe");
    btnTabLogin->setBackgroundImageNamed("userLoginBtn");
    loginBtn->setBackgroundImageNamed("loginIn");
    registOrLogin = false;
    yanzhenImage->hidden = true;
    getRegisterBtn->hidden = true;
    getRegisterTime->hidden = true;
    tfRegisterCode->hidden = true;
}

// Registration code and submit.

void LoginViewController::doCodeBtn() {
    tapBackView();
    if (kit::Utf16::isBlank(tfUserPhone->text())) {
        showError("请填写手机号。");
        return;
    }
    // The two countdowns do not run side by side: this stops the reset's wait, and doReplaceBtn
    // stops the code's wait in turn.
    replaceCountdown->stop();
    // The run is kept so that a refusal, which arrives later in registerCodeReplied, can end the
    // wait begun here.
    codeRun_ = codeCountdown->start();
    requestRegisterCode();
    getRegisterBtn->hidden = true;
}

// Stops at the first blank field, so one tap shows one dialog. Only blankness is tested here; a
// malformed number or a wrong code is left to the server's reply.
bool LoginViewController::canRegister() {
    if (kit::Utf16::isBlank(tfUserPhone->text())) {
        showError("请填写手机号");
        return false;
    }
    if (kit::Utf16::isBlank(tfUserPassword->text())) {
        showError("请输入密码");
        return false;
    }
    if (kit::Utf16::isBlank(tfRegisterCode->text())) {
        showError("请获取验证码 并填写正确");
        return false;
    }
    return true;
}

// Asks for phone and password but not for the code, whose field is hidden in login mode.
bool LoginViewController::canLogin() {
    if (kit::Utf16::isBlank(tfUserPhone->text())) {
        showError("请填写手机号。");
        return false;
    }
    if (kit::Utf16::isBlank(tfUserPassword->text())) {
        showError("请输入密码。");
        return false;
    }
    return true;
}

void LoginViewController::LetGo() {
    if (registOrLogin) {
        // The button follows the registration's write (PendingWriteGate).
        if (canRegister()) {
            requestRegister();
        }
    } else if (canLogin()) {
        requestLogin(tfUserPhone->text(), tfUserPassword->text());
        // Disabled after sending, not before: startCommand enables the button when it cancels an
        // earlier phone login, which would undo it. The reply, the timeout or a later command on
        // infoConnect enables it again.
        loginBtn->enabled = false;
    }
}

// Commands.

void LoginViewController::startCommand(const XmlCommand& command, const std::string& connectId) {
    // infoConnect carries one command at a time, so a new one cancels the one still out. For
    // example, a tap on WeChat during a phone login ends that login once the WeChat user info
    // arrives and requestThirdLogin comes here.
    if (infoConnect) {
        infoConnect->cancelConnect();
        // A cancelled login never answers, so it must not keep the submit button.
        if (infoConnect->connectId() == phoneLoginId) {
            loginBtn->enabled = true;
        }
    }
    // A login lands only over the user stored when it went out.
    infoConnect = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weakAs<UseUrlConnectDelegate>(), connectId, ReplyContext::of(*this));
    infoConnect->connect();
}

void LoginViewController::requestRegisterCode() {
    startCommand(XmlCommand("getRegistNote").field("userPhone", tfUserPhone->text()), registerCodeId);
}

void LoginViewController::requestRegister() {
    // Copies, because the fields can be edited while the registration is out. The login that
    // follows must use the phone and password that were registered, not what the fields hold by
    // then.
    phoneAtRegister_ = tfUserPhone->text();
    passwordAtRegister_ = tfUserPassword->text();
    startRegistration(XmlCommand("phoneResist")
                          .field("userPassword", MyMD5::md5(passwordAtRegister_))
                          .field("userPhone", phoneAtRegister_)
                          .field("verCode", tfRegisterCode->text()),
                      registerId);
}

// The account exists once the server took it: no other command of the screen cancels its answer
// or the login it leads to.
void LoginViewController::startRegistration(const XmlCommand& command, const std::string& connectId) {
    // The write is named AccountWrites::registration, the same name viewDidLoad bound loginBtn to.
    // With another name the button would not follow this request.
    registerConnect = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weakAs<UseUrlConnectDelegate>(), connectId,
        ReplyContext::writeBy(*this, AccountWrites::registration));
    registerConnect->connect();
}

void LoginViewController::requestLogin(const std::string& phone, const std::string& password) {
    startCommand(loginCommand(phone, password), phoneLoginId);
}

// Shared by the ordinary login and the one after a registration; they differ only in connection
// and connect id. The password is sent as its MD5, the same form requestRegister sends, so the two
// agree.
XmlCommand LoginViewController::loginCommand(const std::string& phone, const std::string& password) const {
    XmlCommand command("phoneLogin");
    command.field("userPhone", phone)
        .field("userPassword", MyMD5::md5(password))
        .field("userDev", vtUserDev)
        .field("userFlag", "2");
    return command;
}

// `type` tells the server the provider: "1" comes from weChatLogin, "2" from QQLogin. Unlike a
// phone login, this one leaves the submit button enabled.
void LoginViewController::requestThirdLogin(const ZQThirdInfo& info, const std::string& type) {
    startCommand(XmlCommand("thirdPartyLogin")
                     .field("userType", type)
                     .field("openid", info.userOpenId)
                     .field("fileName", info.userHead)
                     .field("userName", info.userName)
                     .field("sign", "")
                     .field("userDev", vtUserDev)
                     .field("userFlag", "2"),
                 thirdLoginId);
}

// Replies.

bool LoginViewController::isRegistration(const std::string& connectId) {
    // Both steps of a registration travel on registerConnect. Callers take any other id to mean
    // infoConnect, so a new command on registerConnect must be added here.
    return connectId == registerId || connectId == registeredLoginId;
}

// The answered connection is released before its reply is handled. registerReplied stores the
// follow-up login in registerConnect, and a release after it would drop that new connection.
void LoginViewController::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    (isRegistration(connectId) ? registerConnect : infoConnect).reset();
    if (connectId == registerCodeId || connectId == registerId) {
        LoginRt reply;
        ZQObjectReflectToCategory::getObjectData(reply, result);
        if (connectId == registerCodeId) {
            registerCodeReplied(ReplyCode::of(reply.rt));
        } else {
            registerReplied(ReplyCode::of(reply.rt));
        }
    } else if (connectId == phoneLoginId || connectId == registeredLoginId || connectId == thirdLoginId) {
        // LetGo disabled the button by hand for this id alone. After a registration it is the
        // write gate that governs it.
        if (connectId == phoneLoginId) {
            loginBtn->enabled = true;
        }
        loginReplied(result, connectId);
    }
}

// On success the countdown runs on, which spaces out the requests. A refusal with a known text
// ends the wait at once, so a new code can be asked for; a code without a text shows nothing and
// leaves the wait running.
void LoginViewController::registerCodeReplied(std::int64_t rt) {
    if (rt == 0) {
        showDialog("成功", "验证码已发送");
    } else if (auto refusal = AccountResult::codeRefusalText(rt)) {
        showDialog(AccountResult::codeFailureTitle, *refusal);
        codeCountdown->stop(codeRun_);
    }
}

void LoginViewController::registerReplied(std::int64_t rt) {
    if (rt == 0) {
        showDialog("成功", "注册成功");
        // Its reply arrives under registeredLoginId and goes to loginReplied, so a refusal of this
        // login is told as a login failure although the registration stands.
        startRegistration(loginCommand(phoneAtRegister_, passwordAtRegister_), registeredLoginId);
    } else if (auto refusal = AccountResult::refusalText(rt)) {
        showDialog(AccountResult::failureTitle, *refusal);
    }
}

void LoginViewController::loginReplied(const kit::Value& reply, const std::string& connectId) {
    UserInfo user;
    ZQObjectReflectToCategory::getObjectData(user, reply);
    // A success naming no user (an id of blanks is none) fails as a refusal does.
    const std::int64_t code = ReplyCode::of(user.rt);
    // For example, code 0 with a userId of two spaces becomes 1, code 0 with "42" stays 0, and
    // code 2 stays 2 whatever the id.
    const std::int64_t rt = code == 0 && kit::Utf16::isBlank(user.userId.text()) ? loginRefused : code;
    if (rt == 0) {
        UserEndings::atLogin(user);
        // Kept as the last step: replacing the window's root may release this screen, so no member
        // is touched afterwards.
        showHomePageVC();
        return;
    }
    // A third-party login has one text, for code 1, and is silent for the others. A success
    // without a user id was turned into 1 above, so it is told here too.
    if (connectId == thirdLoginId) {
        if (rt == 1) {
            showDialog(AccountResult::loginFailureTitle, "获取登录信息错误");
        }
        return;
    }
    if (auto refusal = AccountResult::loginRefusalText(rt)) {
        showDialog(AccountResult::loginFailureTitle, *refusal);
    }
}

// The tab bar becomes the bottom of a fresh navigation stack with its bar hidden. The login screen
// is not beneath it, so going back from the home page cannot reach the login.
void LoginViewController::showHomePageVC() {
    auto frame = kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuTabBarViewController");
    auto navigation = kit::NavigationController::make(frame);
    navigation->setNavigationBarHidden(true, false);
    kit::Application::shared().keyWindow()->setRootViewController(navigation);
}

void LoginViewController::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    // An id that is none of this screen's must leave before the release below, which would take it
    // for one of infoConnect's and drop a connection still in use.
    if (connectId != registerCodeId && !isRegistration(connectId) && connectId != phoneLoginId &&
        connectId != thirdLoginId) {
        return;
    }
    (isRegistration(connectId) ? registerConnect : infoConnect).reset();
    ZQShowMessage::showMessage(UserTexts::networkWeak);
    // Needed as in NetWorkFinished: without it a login that timed out would leave the submit
    // button disabled and no second try possible.
    if (connectId == phoneLoginId) {
        loginBtn->enabled = true;
    }
}

// Password reset by SMS.

void LoginViewController::doReplaceBtn() {
    // Only the length is tested: ten characters are refused and eleven pass, digits or not. The
    // format is judged by the server, whose code 2 is told in dealWithReplaceResult.
    if (kit::Utf16::length(tfUserPhone->text()) < shortestResetPhone) {
        kit::AlertView::make("", "手机号不对", {}, UserTexts::confirm)->show();
        return;
    }
    codeCountdown->stop();
    replceBtn->hidden = true;
    // The callback carries its own run, so a late failure stops the wait this tap started and not
    // one started after it.
    const SmsCountdown::Run run = replaceCountdown->start();
    // The server sends a new password once taken: one reset at a time, its answer always told,
    // whoever logged in meanwhile, since the reset is the phone number's.
    replceRequest = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand("noteResetPasswd").field("userPhone", tfUserPhone->text()).text(), std::nullopt, resetId,
        false, ReplyContext::writeForNoUserBy(*this, AccountWrites::passwordReset));
    // Held in replceRequest, apart from infoConnect, so that a login or code request started
    // meanwhile does not cancel the reset.
    replceRequest->requestResult(*this, [run](LoginViewController& screen, const ZQError& error, const auto&,
                                              const std::shared_ptr<ZQRtInfo>& record) {
        screen.dealWithReplaceResult(record, error, run);
    });
}

void LoginViewController::dealWithReplaceResult(const std::shared_ptr<ZQRtInfo>& result, const ZQError& error,
                                                SmsCountdown::Run run) {
    // Tells a failed connection and an answer without a record alike, and ends the wait so the
    // user can try again. The record must be ruled out as null before its rt is read below.
    if (error.code == ZQError::connectionFailure().code || !result) {
        replaceCountdown->stop(run);
        ZQShowMessage::showMessage(UserTexts::networkWeak);
        return;
    }
    const std::int64_t rt = ReplyCode::of(result->rt);
    // The countdown is left running after a success, so the reset button stays away until the wait
    // is over.
    if (rt == 0) {
        ZQShowMessage::showMessage("新密码已发送到你的手机");
        return;
    }
    // Reached for every code but 0. Codes other than 1 and 2 share the last message, so here an
    // unknown code is told as well, unlike in the login replies.
    replaceCountdown->stop(run);
    if (rt == 1) {
        ZQShowMessage::showMessage(UserTexts::systemBusy);
    } else if (rt == 2) {
        ZQShowMessage::showMessage("手机号格式错误");
    } else {
        ZQShowMessage::showMessage("短信发送失败");
    }
}

// WeChat and QQ.

void LoginViewController::weChatLogin() {
    const auto& manager = ZQThirdLogin::defaultThirdLoginManager();
    // Set before weixinLogin starts, so that the user info finds its receiver. The manager is
    // shared with QQLogin, so each tap sets the callback again: one left over from the other
    // provider would send the wrong type. The weak hold keeps the manager from prolonging the
    // screen's life.
    manager->getThirdLoginUserInfoSccuss(kit::weakly(
        this,
        [](LoginViewController& screen, const ZQThirdInfo& info) { screen.requestThirdLogin(info, "1"); }));
    manager->weixinLogin();
}

void LoginViewController::QQLogin() {
    const auto& manager = ZQThirdLogin::defaultThirdLoginManager();
    // The same order as in weChatLogin, with "2" as the type.
    manager->getThirdLoginUserInfoSccuss(kit::weakly(
        this,
        [](LoginViewController& screen, const ZQThirdInfo& info) { screen.requestThirdLogin(info, "2"); }));
    manager->qqLogin();
}

// Dialogs.

void LoginViewController::showError(const std::string& text) {
    // The title for what the form itself finds wrong before sending; refusals from the server
    // carry the titles of AccountResult.
    showDialog("错误", text);
}

void LoginViewController::showDialog(const std::string& title, const std::string& text) {
    DialogView::defaultView()->tell(view(), title, text);
}
