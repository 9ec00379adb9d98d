/*
 * Records the requests the app sends to WeChat and turns the URLs that come back into responses
 * for a delegate. Each sendReq overload passes the same gate, keeps the request in its own list
 * and writes a journal line. Answers travel the other way: the make...URL methods build them
 * through responseURL, and handleOpenURL takes them apart by scheme, host and errCode. The
 * registered app id is the scheme on both paths, so registerApp must come before either.
 */
#include "kit/clients/WeChatClient.h"

#include <charconv>
#include <optional>

#include "kit/clients/ClientJournal.h"
#include "kit/clients/HandBackUrl.h"
#include "kit/ui/Application.h"

namespace kit {

namespace {

const char* sceneName(int scene) {
    // A scene other than sceneTimeline is journalled as session, unknown numbers included.
    return scene == WeChatMessageRequest::sceneTimeline ? "timeline" : "session";
}

std::string shareLine(const WeChatMessageRequest& request) {
    const WeChatMediaMessage& message = request.message;
    std::string line = std::string("wechat share scene=") + sceneName(request.scene);
    // A text share ends the line here, so its title, description and link are not journalled.
    if (request.bText) {
        return line + " text";
    }
    bool webpage = message.media == WeChatMediaMessage::Media::Webpage;
    line += webpage ? " webpage " : " image ";
    line += ClientJournal::quotedField("title", message.title.text()) + " " +
            ClientJournal::quotedField("description", message.description.text());
    return webpage ? line + " " + ClientJournal::quotedField("url", message.webpageUrl.text()) : line;
}

std::vector<std::string> sharePictures(const WeChatMessageRequest& request) {
    std::vector<std::string> pictures;
    // The thumbnail goes before the image and empty data is left out, so a lone picture may be
    // either one.
    for (const std::string* data : {&request.message.thumbData, &request.message.imageData}) {
        if (!data->empty()) {
            pictures.push_back(*data);
        }
    }
    return pictures;
}

std::string payLine(const WeChatPayRequest& request) {
    // The signature goes through signatureField instead of quotedField, and openID is not part of
    // the line.
    return "wechat pay " + ClientJournal::quotedField("partnerId", request.partnerId) + " " +
           ClientJournal::quotedField("prepayId", request.prepayId) + " " +
           ClientJournal::quotedField("nonceStr", request.nonceStr) +
           " timeStamp=" + std::to_string(request.timeStamp) + " " +
           ClientJournal::quotedField("package", request.package) + " " +
           ClientJournal::signatureField("sign", request.sign);
}

constexpr const char* weChatAuthHost = "oauth";
constexpr const char* messageHost = "message";
constexpr const char* payHost = "pay";

// Reads text that is a decimal int from end to end: "-2" gives -2, while "", "+2" and a value too
// large for int give nullopt.
std::optional<int> number(const std::optional<std::string>& text) {
    int value = 0;
    if (!text || text->empty()) {
        return std::nullopt;
    }
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character it can't use, so "2x" would pass as 2 without the
    // check on the end.
    if (error != std::errc() || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return value;
}

// The host alone tells which kind of request is answered; another host makes handleOpenURL refuse
// the URL.
std::optional<WeChatResponse::Kind> kindOfHost(const std::string& host) {
    if (host == weChatAuthHost) {
        return WeChatResponse::Kind::Auth;
    }
    if (host == messageHost) {
        return WeChatResponse::Kind::Message;
    }
    if (host == payHost) {
        return WeChatResponse::Kind::Pay;
    }
    return std::nullopt;
}

// The query is taken by value so that errCode can be appended to it; handleOpenURL refuses an
// answer without that parameter.
std::string responseURL(const std::string& appId, const char* host, HandBackUrl::Parameters query,
                        int errCode) {
    query.emplace_back("errCode", std::to_string(errCode));
    return HandBackUrl::make(appId, host, "/", query);
}
}  // namespace

WeChatClient& WeChatClient::shared() {
    static WeChatClient client;
    return client;
}

bool WeChatClient::registerApp(const std::string& appId, const std::string& description) {
    // An empty id is refused before anything changes, so an earlier registration stays in force.
    if (appId.empty()) {
        return false;
    }
    appId_ = appId;
    description_ = description;
    ClientJournal::shared().record("wechat register " + ClientJournal::quotedField("appId", appId) + " " +
                                   ClientJournal::quotedField("description", description));
    return true;
}

// Asked by each sendReq before it stores anything, so a request that fails here leaves no trace in
// the lists or the journal.
bool WeChatClient::reachesWeChat() const {
    return isRegistered() && installed_ && !refusesRequests_;
}

bool WeChatClient::sendReq(const WeChatAuthRequest& request) {
    if (!reachesWeChat()) {
        return false;
    }
    authRequests_.push_back(request);
    // The state is the application's secret against forged answers: only its length shows.
    ClientJournal::shared().record("wechat auth " + ClientJournal::quotedField("scope", request.scope) +
                                   " state=<" + std::to_string(request.state.size()) + " characters>");
    return true;
}

bool WeChatClient::sendReq(const WeChatMessageRequest& request) {
    if (!reachesWeChat()) {
        return false;
    }
    messageRequests_.push_back(request);
    ClientJournal::shared().record(shareLine(request), sharePictures(request));
    return true;
}

bool WeChatClient::sendReq(const WeChatPayRequest& request) {
    if (!reachesWeChat()) {
        return false;
    }
    // Stored before WeChat is opened, so payRequests() already holds the payment when
    // openApplication runs.
    payRequests_.push_back(request);
    ClientJournal::shared().record(payLine(request));
    // The user pays in WeChat.
    Application::shared().openApplication("WeChat");
    return true;
}

bool WeChatClient::handleOpenURL(const std::string& url, WeChatResponseDelegate* delegate) const {
    auto parsed = HandBackUrl::parse(url);
    // While unregistered, appId_ is empty and there is no scheme to compare with, so the URL is
    // turned down first.
    if (!parsed || !isRegistered() || !parsed->hasScheme(appId_)) {
        return false;
    }
    auto kind = kindOfHost(parsed->host());
    auto errCode = number(parsed->parameter("errCode"));
    // A missing or malformed errCode rejects the URL instead of defaulting to 0, which would read
    // as success.
    if (!kind || !errCode) {
        return false;
    }
    // The values follow the field order of WeChatResponse, so reordering that struct would mix up
    // the three texts. Absent parameters become empty, and the state is passed on without being
    // compared with the one sent.
    WeChatResponse response{*kind, *errCode, parsed->parameter("code").value_or(""),
                            parsed->parameter("state").value_or(""),
                            parsed->parameter("prepayId").value_or("")};
    // A null delegate only skips the callback; the URL still counts as handled.
    if (delegate) {
        delegate->onResp(response);
    }
    return true;
}

std::string WeChatClient::makeAuthResponseURL(const std::string& code, const std::string& state,
                                              int errCode) const {
    // Code and state are written even when empty, so a denial can be built with an empty code and
    // errCode -4.
    return responseURL(appId_, weChatAuthHost, {{"code", code}, {"state", state}}, errCode);
}

std::string WeChatClient::makeMessageResponseURL(int errCode) const {
    return responseURL(appId_, messageHost, {}, errCode);
}

std::string WeChatClient::makePayResponseURL(int errCode, const std::string& prepayId) const {
    // The parameter is left out altogether instead of being sent empty; handleOpenURL yields an
    // empty prepayId for it.
    if (prepayId.empty()) {
        return responseURL(appId_, payHost, {}, errCode);
    }
    return responseURL(appId_, payHost, {{"prepayId", prepayId}}, errCode);
}

void WeChatClient::resetForTesting() {
    *this = WeChatClient();
}

}  // namespace kit
