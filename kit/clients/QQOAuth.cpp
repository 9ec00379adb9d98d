/*
 * Takes a QQ login from the request to the profile. authorize marks the object in QQClient as the
 * login under way, the static handleOpenURL finds it there when the answer arrives, and
 * finishLogin stores the token and tells the delegate. The mark is a weak reference, so the caller
 * must keep the login object alive until the answer comes.
 */
#include "kit/clients/QQOAuth.h"

#include "kit/clients/ClientJournal.h"
#include "kit/clients/HandBackUrl.h"
#include "kit/clients/QQClient.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

std::shared_ptr<QQOAuth> QQOAuth::make(const std::string& appId, QQLoginDelegate* delegate) {
    QQClient::shared().appId_ = appId;
    return std::shared_ptr<QQOAuth>(new QQOAuth(appId, delegate));
}

bool QQOAuth::handleOpenURL(const std::string& url) {
    auto login = QQClient::shared().authorizing_.lock();
    auto parsed = HandBackUrl::parse(url);
    // Compared with the app id of the login itself, since a later make may have changed the one in
    // QQClient.
    if (!login || !parsed || !parsed->hasScheme("tencent" + login->appId_) ||
        parsed->host() != QQClient::loginHost) {
        return false;
    }
    return login->finishLogin(*parsed);
}

bool QQOAuth::authorize(const std::vector<std::string>& permissions, bool /*inSafari*/) {
    // Without the QQ application the library signs the user in on its own page, so this always goes.
    QQClient& client = QQClient::shared();
    client.authorizations_.push_back(permissions);
    std::string names;
    for (const std::string& permission : permissions) {
        names += (names.empty() ? "" : ",") + permission;
    }
    ClientJournal::shared().record("qq authorize " + ClientJournal::quotedField("permissions", names));
    // A second authorize, even from another object, takes over the mark, and the next answer goes
    // to it.
    client.authorizing_ = weak_from_this();
    return true;
}

bool QQOAuth::finishLogin(const HandBackUrl& url) {
    using Outcome = QQClient::LoginOutcome;
    auto outcome = QQClient::loginOutcome(url);
    // An unknown result leaves the login under way, so a proper answer can still follow.
    if (!outcome) {
        return false;
    }
    if (*outcome == Outcome::Success) {
        accessToken_ = url.parameter("access_token").value_or("");
        openId_ = url.parameter("openid").value_or("");
        // The lifetime in seconds is added to the clock: 7200 at time 1000 gives 8200. Without
        // expires_in the token expires at once.
        expirationDate_ =
            RunLoop::main().now() + Value(url.parameter("expires_in").value_or("0")).floatValue();
    }
    // Cleared before the callbacks, so a delegate that calls authorize again keeps its new mark.
    QQClient::shared().authorizing_.reset();
    if (!delegate_) {
        return true;
    }
    switch (*outcome) {
        case Outcome::Success:
            delegate_->loginFinished();
            break;
        case Outcome::NoNetwork:
            delegate_->noNetwork();
            break;
        case Outcome::Cancelled:
        case Outcome::Failed:
            delegate_->loginNotFinished(*outcome == Outcome::Cancelled);
            break;
    }
    return true;
}

bool QQOAuth::getUserInfo() {
    if (accessToken_.empty()) {
        return false;
    }
    QQClient& client = QQClient::shared();
    ++client.userInfoRequests_;
    // The answer is copied now, so scripting another one before the callback does not alter it.
    // The weak reference drops the callback if the login object is gone by then.
    RunLoop::main().post([weakSelf = weak_from_this(), answer = client.userInfoAnswer_] {
        auto self = weakSelf.lock();
        if (self && self->delegate_) {
            self->delegate_->userInfoReceived(answer);
        }
    });
    return true;
}

}  // namespace kit
