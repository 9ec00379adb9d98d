#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/SmsCountdown.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/ReplyContext.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "net/XmlCommand.h"
#include "net/ZQError.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQRtInfo.h"
#include "share/ZQThirdInfo.h"

// The screen of a user not logged in: registration with an SMS code, login by phone and
// password, a new password by SMS, and login through WeChat or QQ. A login replaces the
// window's root by the tab frame.
class LoginViewController : public kit::ViewController, public UseUrlConnectDelegate {
  public:
    ~LoginViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Actions.
    void doRegister();
    void doLogin();
    void doCodeBtn();
    void LetGo();
    void weChatLogin();
    void QQLogin();
    void doReplaceBtn();
    void tapBackView();

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    void requestRegisterCode();
    void requestRegister();
    void requestLogin(const std::string& phone, const std::string& password);
    void requestThirdLogin(const ZQThirdInfo& info, const std::string& type);
    void showHomePageVC();
    bool canRegister();
    bool canLogin();
    // The answer of the reset sent with countdown run `run`.
    void dealWithReplaceResult(const std::shared_ptr<ZQRtInfo>& result, const ZQError& error,
                               SmsCountdown::Run run);

    // Controls, owned by the screen's view.
    kit::Button* weiXinBtn1 = nullptr;
    kit::Button* QQBtn1 = nullptr;
    kit::Button* btnTabRegister = nullptr;
    kit::Button* btnTabLogin = nullptr;
    kit::TextField* tfUserPhone = nullptr;
    kit::TextField* tfUserPassword = nullptr;
    kit::TextField* tfRegisterCode = nullptr;
    kit::Label* getRegisterTime = nullptr;
    kit::Button* getRegisterBtn = nullptr;
    kit::Button* loginBtn = nullptr;
    kit::ImageView* yanzhenImage = nullptr;
    kit::Button* weiChatBtn = nullptr;
    kit::Button* QQBtn = nullptr;
    std::shared_ptr<UseUrlConnect> infoConnect;
    // The registration, then the login it leads to, in flight: a write of its own.
    std::shared_ptr<UseUrlConnect> registerConnect;
    bool registOrLogin = true;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> replceRequest;
    kit::Label* replceTime = nullptr;
    kit::Button* replceBtn = nullptr;
    // The wait for another registration code and the one for another reset; starting either
    // stops the other.
    std::optional<SmsCountdown> codeCountdown;
    std::optional<SmsCountdown> replaceCountdown;

  private:
    void buildControls();

    // Cancels the command in flight, which never calls back; the submit button it may have
    // held comes back.
    void startCommand(const XmlCommand& command, const std::string& connectId);
    void startRegistration(const XmlCommand& command, const std::string& connectId);
    XmlCommand loginCommand(const std::string& phone, const std::string& password) const;
    static bool isRegistration(const std::string& connectId);
    void showError(const std::string& text);
    void showDialog(const std::string& title, const std::string& text);

    void registerCodeReplied(std::int64_t rt);
    void registerReplied(std::int64_t rt);
    void loginReplied(const kit::Value& reply, const std::string& connectId);

    // The code countdown run started with the code request in flight.
    SmsCountdown::Run codeRun_ = 0;
    std::string phoneAtRegister_;
    std::string passwordAtRegister_;
    // The push registration id, read when the view loads, that logins send as the device.
    std::string vtUserDev;
};
