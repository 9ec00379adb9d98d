/*
 * Plays both sides of the exchange with QQ: it takes the shares the app sends, and it builds and
 * reads the URLs that answer them. Both depend on appId_, which QQOAuth::make fills in, so a login
 * object must be made before a share is accepted or an answer recognised. Login answers are built
 * here too, but QQOAuth consumes them, using loginOutcome to read the result.
 */
#include "kit/clients/QQClient.h"

#include <utility>

#include "kit/clients/ClientJournal.h"
#include "kit/clients/HandBackUrl.h"

namespace kit {

namespace {
constexpr const char* shareHost = "response_from_qq";

// One table serves both directions: Cancelled is written as "cancel" and "cancel" reads back as
// Cancelled. An outcome without a row would be written as an empty result, which matches no row.
constexpr std::pair<QQClient::LoginOutcome, const char*> outcomeTexts[] = {
    {QQClient::LoginOutcome::Success, "success"},
    {QQClient::LoginOutcome::Cancelled, "cancel"},
    {QQClient::LoginOutcome::Failed, "failed"},
    {QQClient::LoginOutcome::NoNetwork, "nonetwork"},
};

const char* outcomeText(QQClient::LoginOutcome outcome) {
    for (const auto& [known, text] : outcomeTexts) {
        if (known == outcome) {
            return text;
        }
    }
    return "";
}
}  // namespace

std::optional<QQClient::LoginOutcome> QQClient::loginOutcome(const HandBackUrl& url) {
    // A missing result becomes empty text, which no row holds, so it ends as nullopt just like an
    // unknown one.
    std::string result = url.parameter("result").value_or("");
    for (const auto& [outcome, text] : outcomeTexts) {
        if (result == text) {
            return outcome;
        }
    }
    return std::nullopt;
}

QQClient& QQClient::shared() {
    static QQClient client;
    return client;
}

bool QQClient::sendReq(const QQShareMessage& message) {
    if (appId_.empty() || !installed_) {
        return false;
    }
    sentMessages_.push_back(message);
    std::string line = message.kind == QQShareMessage::Kind::Url ? "qq share url " : "qq share image ";
    line += ClientJournal::quotedField("title", message.title.text()) + " " +
            ClientJournal::quotedField("description", message.description.text()) + " " +
            ClientJournal::quotedField("url", message.url.text());
    std::vector<std::string> pictures;
    // The image comes before the preview and empty data is skipped, so a single picture may be
    // either of the two.
    for (const std::string* data : {&message.data, &message.previewImageData}) {
        if (!data->empty()) {
            pictures.push_back(*data);
        }
    }
    ClientJournal::shared().record(line, pictures);
    return true;
}

bool QQClient::handleOpenURL(const std::string& url, QQShareResponseDelegate* delegate) const {
    auto parsed = HandBackUrl::parse(url);
    // With app id 123 the scheme must be tencent123. Login answers use the same scheme and differ
    // by host, so they return false here and remain for QQOAuth::handleOpenURL.
    if (!parsed || appId_.empty() || !parsed->hasScheme(shareScheme()) || parsed->host() != shareHost) {
        return false;
    }
    auto error = parsed->parameter("error");
    if (!error) {
        return false;
    }
    // Without a delegate the URL still counts as handled.
    if (delegate) {
        delegate->onResp(QQShareResponse{*error});
    }
    return true;
}

std::string QQClient::makeShareResponseURL(int error) const {
    return HandBackUrl::make(
        shareScheme(), shareHost, "",
        {{"source", "qq"}, {"source_scheme", "mqqapi"}, {"error", std::to_string(error)}, {"version", "1"}});
}

std::string QQClient::makeLoginResponseURL(LoginOutcome outcome, const std::string& accessToken,
                                           const std::string& openId, int expiresIn) const {
    HandBackUrl::Parameters query{{"result", outcomeText(outcome)}};
    // Other outcomes carry the result alone; token, open id and lifetime are then ignored.
    if (outcome == LoginOutcome::Success) {
        query.insert(
            query.end(),
            {{"access_token", accessToken}, {"openid", openId}, {"expires_in", std::to_string(expiresIn)}});
    }
    return HandBackUrl::make(shareScheme(), loginHost, "/", query);
}

void QQClient::resetForTesting() {
    *this = QQClient();
}

}  // namespace kit
