/*
 * Runs two login roads, WeChat and QQ, that both end in finish, which passes the caller's block a
 * ZQThirdInfo with an open id that is not blank. The WeChat road sends an authorisation request
 * carrying a random state, waits for a notification bringing that state and a code, trades the
 * code for an access token and open id, then fetches the profile. The QQ road leaves authorisation
 * and profile to a login object that calls back here. Starting either road drops what is pending
 * on both, and a road that fails never calls the block.
 */
#include "share/ZQThirdLogin.h"

#include <curl/curl.h>
#include <openssl/rand.h>

#include <array>

#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Utf16.h"
#include "net/HttpTransfer.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr const char* wxLoginNotification = "notificationWxLogin";

// A dictionary without an errcode, or with errcode 0, counts as a good answer; {"errcode": 5} or a
// top-level array is refused.
bool isErrorReply(const kit::Value& json) {
    return !json.isDictionary() || (json.contains("errcode") && json["errcode"].intValue() != 0);
}

}  // namespace

const std::shared_ptr<ZQThirdLogin>& ZQThirdLogin::defaultThirdLoginManager() {
    // The instance has to live in a shared_ptr, because the login steps call shared_from_this and
    // weak_from_this.
    static kit::ProcessLocal<std::shared_ptr<ZQThirdLogin>> manager(
        [] { return std::make_shared<ZQThirdLogin>(); });
    return *manager;
}

bool ZQThirdLogin::checkWX() const {
    if (isWXUsable()) {
        return true;
    }
    // Only an installed WeChat that lacks the needed interface gets the toast; a missing one just
    // yields false.
    if (kit::WeChatClient::shared().isWXAppInstalled()) {
        ZQShowMessage::showMessage("微信API包版本低");
    }
    return false;
}

bool ZQThirdLogin::isWXUsable() const {
    const kit::WeChatClient& client = kit::WeChatClient::shared();
    return client.isWXAppInstalled() && client.isWXAppSupportApi();
}

bool ZQThirdLogin::checkQQ() const {
    const kit::QQClient& client = kit::QQClient::shared();
    return client.isQQInstalled() && client.isQQSupportApi();
}

void ZQThirdLogin::finish(const ZQThirdInfo& info) const {
    if (zQThirdLoginBLock) {
        // A copy: the block may replace itself while it runs.
        Block block = zQThirdLoginBLock;
        block(info);
    }
}

// WeChat road.

void ZQThirdLogin::enrolRoad() {
    // A held ticket means this object is already registered, so repeated logins share one
    // registration.
    if (roadTicket_) {
        return;
    }
    roadTicket_ = InFlightRequests::add([weakSelf = weak_from_this()] {
        if (auto self = weakSelf.lock()) {
            // Dropping the ticket lets the next login enrol again; kept, it would make enrolRoad
            // return early and a later logout would miss that road.
            self->roadTicket_.reset();
            self->abandonWeChat();
            self->abandonQQ();
        }
    });
}

void ZQThirdLogin::weixinLogin() {
    enrolRoad();
    // Both roads end in the one block: a QQ answer must not arrive as this road's.
    abandonQQ();
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    // The observer stays registered after a road ends, so without this removal each new login
    // would add another handler.
    center.removeObserver(this);
    center.addObserver(
        shared_from_this(), wxLoginNotification,
        [this](const kit::Notification& notification) { getAccessTokenWithCode(notification); });
    sendCodeRequest();
}

void ZQThirdLogin::sendCodeRequest() {
    // A web step left from an earlier attempt must end before the new state exists, or its answer
    // could still reach the block.
    endWebRequest();
    wxState_ = makeState();
    if (!kit::WeChatClient::shared().sendReq(kit::WeChatAuthRequest{"snsapi_userinfo", *wxState_})) {
        // The road ends here: an empty identity must not reach the server as a login.
        wxState_.reset();
        ZQShowMessage::showMessage("微信登录失败");
    }
}

std::string ZQThirdLogin::makeState() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        kit::Log::line("no random bytes for the WeChat state");
    }
    // Each byte becomes two digits, high half first: 0xa7 gives "a7", so 16 bytes make a state of
    // 32 characters.
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string state;
    for (unsigned char byte : bytes) {
        state += hexDigits[byte >> 4];
        state += hexDigits[byte & 0x0f];
    }
    return state;
}

void ZQThirdLogin::getAccessTokenWithCode(const kit::Notification& notification) {
    if (!wxState_ || notification.userInfo["state"].text() != *wxState_) {
        return;
    }
    // The state serves once: a repeated notification finds none and is dropped, so one code is not
    // traded twice.
    wxState_.reset();
    const kit::Settings& settings = kit::Settings::shared();
    std::string url = webApiUrl("/sns/oauth2/access_token?appid=" + escaped(settings.text("wechat.appId")) +
                                "&secret=" + escaped(settings.text("wechat.appSecret")) + "&code=" +
                                escaped(notification.object.text()) + "&grant_type=authorization_code");
    // The bare this stays valid because the completion in fetchJson holds a shared_ptr to this
    // object while the step runs.
    fetchJson(url, "access token", [this](const kit::Value& json) {
        std::string accessToken = json["access_token"].text();
        std::string openId = json["openid"].text();
        // An open id of blanks names nobody.
        if (accessToken.empty() || kit::Utf16::isBlank(openId)) {
            kit::Log::line("WeChat gave no access token or open id");
            return;
        }
        getUserInfoWxToken(accessToken, openId);
    });
}

void ZQThirdLogin::getUserInfoWxToken(const std::string& accessToken, const std::string& openId) {
    std::string url =
        webApiUrl("/sns/userinfo?access_token=" + escaped(accessToken) + "&openid=" + escaped(openId));
    // The open id comes along from the token step, so the identity does not depend on the profile
    // reply repeating it.
    fetchJson(url, "user info", [this, openId](const kit::Value& json) {
        ZQThirdInfo info;
        info.userName = json["nickname"];
        info.userHead = json["headimgurl"];
        info.userSex = json["sex"];
        info.userOpenId = openId;
        finish(info);
    });
}

// One flight serves both web steps, so only one request is tracked at a time. The log lines are
// built from stepName rather than the url, whose query carries the app secret or the access token.
void ZQThirdLogin::fetchJson(const std::string& url, const std::string& stepName, JsonStep next) {
    UrlRequest request;
    request.url = url;
    // Logout ends the road as a whole (enrolRoad), so the flight's own ending only lets go.
    webFlight_.begin(
        webTimeoutSeconds, [weakSelf = weak_from_this()] { endWebRequestOf(weakSelf); },
        [weakSelf = weak_from_this(), stepName] {
            kit::Log::line("WeChat " + stepName + " request timed out");
            endWebRequestOf(weakSelf);
        });
    webFlight_.carry(HttpTransfer::start(std::move(request), [self = shared_from_this(), stepName,
                                                              next = std::move(next)](HttpResponse response) {
        // The flight has to end before next runs: the token step's next starts the profile request
        // on the same webFlight_, and ending it afterwards would cut that request off.
        self->endWebRequest();
        if (!response.completed) {
            kit::Log::line("WeChat " + stepName + " request failed: " + response.failure);
            return;
        }
        kit::Value json = kit::Value::parseJson(response.body);
        if (isErrorReply(json)) {
            kit::Log::line("WeChat " + stepName + " request was refused");
            return;
        }
        next(json);
    }));
}

void ZQThirdLogin::endWebRequestOf(const std::weak_ptr<ZQThirdLogin>& weakSelf) {
    if (auto self = weakSelf.lock()) {
        self->endWebRequest();
    }
}

void ZQThirdLogin::endWebRequest() {
    webFlight_.end();
}

std::string ZQThirdLogin::webApiUrl(const std::string& pathAndQuery) {
    return kit::Settings::shared().text("wechat.apiBaseUrl") + pathAndQuery;
}

std::string ZQThirdLogin::escaped(const std::string& value) {
    // Escaping keeps a value from breaking the query: "a&b" becomes "a%26b". The buffer belongs to
    // curl, so it is copied and then released with curl_free.
    char* escapedValue = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (!escapedValue) {
        return {};
    }
    std::string result(escapedValue);
    curl_free(escapedValue);
    return result;
}

void ZQThirdLogin::abandonWeChat() {
    // A hand-back for the old state finds none, and a step under way never finishes.
    wxState_.reset();
    endWebRequest();
}

// QQ road.

void ZQThirdLogin::abandonQQ() {
    // Its hand-back and profile answer go to the login object, which goes with it.
    tencentOAuth_.reset();
}

void ZQThirdLogin::qqLogin() {
    enrolRoad();
    abandonWeChat();
    permissions = {"get_info", "get_user_info", "get_simple_userinfo"};
    // Assigning the new login object also releases this object's hold on one from an earlier QQ
    // attempt.
    tencentOAuth_ = kit::QQOAuth::make(kit::Settings::shared().text("qq.appId"), this);
    tencentOAuth_->authorize(permissions, false);
}

void ZQThirdLogin::loginFinished() {
    // Without an access token no profile is requested, so the road stops here and the block is not
    // called.
    if (tencentOAuth_ && !tencentOAuth_->accessToken().empty()) {
        tencentOAuth_->getUserInfo();
    }
}

void ZQThirdLogin::userInfoReceived(const kit::QQUserInfoResponse& response) {
    // The login object is checked before its open id is read, since abandonQQ may have dropped it
    // by the time an answer comes.
    if (response.retCode != 0 || !tencentOAuth_ || kit::Utf16::isBlank(tencentOAuth_->openId())) {
        return;
    }
    const kit::Value& profile = response.jsonResponse;
    ZQThirdInfo info;
    info.userName = profile["nickname"];
    info.userHead = profile["figureurl_qq_2"];
    // Only "男" gives "1"; any other text, or none, gives "0". The WeChat road passes its sex value
    // on unmapped.
    info.userSex = profile["gender"].text() == "男" ? "1" : "0";
    info.userOpenId = tencentOAuth_->openId();
    finish(info);
}
