#pragma once

#include <string>
#include <vector>

#include "kit/clients/WeChatAuthRequest.h"
#include "kit/clients/WeChatMessageRequest.h"
#include "kit/clients/WeChatPayRequest.h"
#include "kit/clients/WeChatResponseDelegate.h"

namespace kit {

// Stand-in of the WeChat client library. Requests that reach the WeChat application are
// recorded, a payment taking the user there; its answers arrive as URLs opened on us, which tests
// and the simulator build with the make...URL helpers and hand to handleOpenURL as the phone would.
class WeChatClient {
  public:
    static WeChatClient& shared();

    // The app id is also the scheme under which WeChat answers.
    bool registerApp(const std::string& appId, const std::string& description);
    bool isRegistered() const { return !appId_.empty(); }
    const std::string& registeredAppId() const { return appId_; }
    const std::string& registeredDescription() const { return description_; }

    bool isWXAppInstalled() const { return installed_; }
    bool isWXAppSupportApi() const { return installed_ && apiSupported_; }

    // False (nothing reaches WeChat) when not registered, not installed or refused.
    bool sendReq(const WeChatAuthRequest& request);
    bool sendReq(const WeChatMessageRequest& request);
    bool sendReq(const WeChatPayRequest& request);

    // True when the URL is WeChat's answer to us; its response then goes to the delegate.
    bool handleOpenURL(const std::string& url, WeChatResponseDelegate* delegate) const;

    // Scripting of the phone.
    void setInstalled(bool installed) { installed_ = installed; }
    void setApiSupported(bool supported) { apiSupported_ = supported; }
    void setRefusesRequests(bool refuses) { refusesRequests_ = refuses; }
    std::string makeAuthResponseURL(const std::string& code, const std::string& state, int errCode) const;
    std::string makeMessageResponseURL(int errCode) const;
    // The answer to the pay request of that prepay id; an empty one names none, as WeChat's own
    // answer need not.
    std::string makePayResponseURL(int errCode, const std::string& prepayId) const;

    const std::vector<WeChatAuthRequest>& authRequests() const { return authRequests_; }
    const std::vector<WeChatMessageRequest>& messageRequests() const { return messageRequests_; }
    const std::vector<WeChatPayRequest>& payRequests() const { return payRequests_; }

    // Installed and supported, nothing registered or recorded.
    void resetForTesting();

  private:
    WeChatClient() = default;
    bool reachesWeChat() const;

    std::string appId_;
    std::string description_;
    bool installed_ = true;
    bool apiSupported_ = true;
    bool refusesRequests_ = false;
    std::vector<WeChatAuthRequest> authRequests_;
    std::vector<WeChatMessageRequest> messageRequests_;
    std::vector<WeChatPayRequest> payRequests_;
};

}  // namespace kit
