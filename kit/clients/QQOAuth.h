#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/clients/QQLoginDelegate.h"

namespace kit {

class HandBackUrl;

// A QQ login object: made with the app id (which registers the app with QQ), it authorises with
// permissions, learns the token and open id from QQ's hand-back URL, and asks for the profile.
class QQOAuth : public std::enable_shared_from_this<QQOAuth> {
  public:
    static std::shared_ptr<QQOAuth> make(const std::string& appId, QQLoginDelegate* delegate);
    // The login part of the URL hand-back: true when the URL answers the login under way.
    static bool handleOpenURL(const std::string& url);

    bool authorize(const std::vector<std::string>& permissions, bool inSafari);
    // The answer comes on a later turn of the main run loop; false when not logged in.
    bool getUserInfo();

    const std::string& appId() const { return appId_; }
    const std::string& accessToken() const { return accessToken_; }
    const std::string& openId() const { return openId_; }
    // Seconds since 1970 on the run loop's clock; 0 before a login.
    double expirationDate() const { return expirationDate_; }

  private:
    QQOAuth(std::string appId, QQLoginDelegate* delegate) : appId_(std::move(appId)), delegate_(delegate) {}
    bool finishLogin(const HandBackUrl& url);

    std::string appId_;
    QQLoginDelegate* delegate_;
    std::string accessToken_;
    std::string openId_;
    double expirationDate_ = 0;
};

}  // namespace kit
