#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Timer.h"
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
    void resetAccountTimer();
    void beatTimer();
    void cancelBeatTimer();
    void resetReplaceAccountTimer();
    void beatReplaceTimer();
    void cancelReplaceBeatTimer();
    void dealWithReplaceResult(const std::shared_ptr<ZQRtInfo>& result, const ZQError& error);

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
    std::shared_ptr<kit::Timer> accountTimer;
    std::int64_t account = 0;
    std::shared_ptr<UseUrlConnect> infoConnect;
    bool registOrLogin = true;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> replceRequest;
    kit::Label* replceTime = nullptr;
    kit::Button* replceBtn = nullptr;

  private:
    void buildControls();

    // Both countdowns share the one timer; `label` shows the seconds, `tick` is the beat.
    void startCountdown(kit::Label& label, void (LoginViewController::*tick)());
    // Shows the seconds left; true when the countdown has reached its end.
    bool countDown(kit::Label& label);
    void stopTimer();

    // Cancels the command in flight, which never calls back; the submit button it may have
    // held comes back.
    void startCommand(const XmlCommand& command, const std::string& connectId);
    void showError(const std::string& text);
    void showDialog(const std::string& title, const std::string& text);

    void registerCodeReplied(std::int64_t rt);
    void registerReplied(std::int64_t rt);
    void loginReplied(const kit::Value& reply, const std::string& connectId);
    void saveLoggedInUser(const UserInfo& user);

    std::string phoneAtRegister_;
    std::string passwordAtRegister_;
    // The push registration id, read when the view loads, that logins send as the device.
    std::string vtUserDev;
    // Who was stored when the command in flight went out: a login lands only over that user.
    ReplyContext sentFor_ = ReplyContext::forCurrentUser();
};
