#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/clients/QQShareMessage.h"
#include "kit/clients/QQShareResponseDelegate.h"
#include "kit/clients/QQUserInfoResponse.h"

namespace kit {

class HandBackUrl;
class QQOAuth;

// Stand-in of the QQ client library's share interface and of the phone's QQ application: what
// is installed, what reached QQ, and the answers QQ gives, as URLs tests and the simulator build.
class QQClient {
  public:
    enum class LoginOutcome { Success, Cancelled, Failed, NoNetwork };

    static QQClient& shared();

    bool isQQInstalled() const { return installed_; }
    bool isQQSupportApi() const { return installed_ && apiSupported_; }

    // False (nothing reaches QQ) when no app id is registered or QQ is not installed.
    bool sendReq(const QQShareMessage& message);
    // True when the URL is QQ's answer to a share; the response then goes to the delegate.
    bool handleOpenURL(const std::string& url, QQShareResponseDelegate* delegate) const;

    // Scripting of the phone.
    void setInstalled(bool installed) { installed_ = installed; }
    void setApiSupported(bool supported) { apiSupported_ = supported; }
    void setUserInfoAnswer(QQUserInfoResponse answer) { userInfoAnswer_ = std::move(answer); }
    std::string makeShareResponseURL(int error) const;
    std::string makeLoginResponseURL(LoginOutcome outcome, const std::string& accessToken = "",
                                     const std::string& openId = "", int expiresIn = 0) const;

    // The app id of the last login object made; empty before the first.
    const std::string& registeredAppId() const { return appId_; }
    const std::vector<QQShareMessage>& sentMessages() const { return sentMessages_; }
    const std::vector<std::vector<std::string>>& authorizations() const { return authorizations_; }
    int userInfoRequestCount() const { return userInfoRequests_; }

    // Installed and supported, nothing registered or recorded, an empty profile as the answer.
    void resetForTesting();

  private:
    friend class QQOAuth;
    QQClient() = default;

    static constexpr const char* loginHost = "login";
    std::string shareScheme() const { return "tencent" + appId_; }
    static std::optional<LoginOutcome> loginOutcome(const HandBackUrl& url);

    bool installed_ = true;
    bool apiSupported_ = true;
    std::string appId_;
    QQUserInfoResponse userInfoAnswer_{0, kit::Value(kit::Value::Dictionary{})};
    std::vector<QQShareMessage> sentMessages_;
    std::vector<std::vector<std::string>> authorizations_;
    int userInfoRequests_ = 0;
    std::weak_ptr<QQOAuth> authorizing_;
};

}  // namespace kit
