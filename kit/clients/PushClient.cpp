/*
 * Keeps what the app hands to the push client in one shared object and journals each registration,
 * set-up, token and notification. The settings are read in setupWithOption alone, so a later
 * change to them shows only after another set-up.
 */
#include "kit/clients/PushClient.h"

#include "kit/clients/ClientJournal.h"
#include "kit/foundation/Settings.h"

namespace kit {

PushClient& PushClient::shared() {
    static PushClient client;
    return client;
}

void PushClient::registerForRemoteNotificationTypes(int types) {
    notificationTypes_ = types;
    ClientJournal::shared().record("push register types=" + std::to_string(types));
}

void PushClient::setupWithOption(const Value& launchOptions) {
    const Settings& settings = Settings::shared();
    launchOptions_ = launchOptions;
    hasAppKey_ = !settings.text("push.appKey").empty();
    channel_ = settings.text("push.channel");
    production_ = settings.value("push.apsForProduction").boolValue();
    setUp_ = true;
    ClientJournal::shared().record(
        std::string("push setup ") + (hasAppKey_ ? "appKey=<set>" : "appKey=<none>") + " " +
        ClientJournal::quotedField("channel", channel_) + " production=" + (production_ ? "1" : "0"));
}

void PushClient::registerDeviceToken(const std::string& token) {
    deviceToken_ = token;
    // Only the length is journalled: a token of 64 characters shows as <64 characters>.
    ClientJournal::shared().record("push device token=<" + std::to_string(token.size()) + " characters>");
}

void PushClient::handleRemoteNotification(const Value& payload) {
    handledNotifications_.push_back(payload);
    ClientJournal::shared().record("push notification " + payload.toJsonText());
}

std::string PushClient::registrationID() const {
    // A scripted id stays hidden until set-up has run with a non-empty push.appKey, and a later
    // set-up without the key hides it again.
    return setUp_ && hasAppKey_ ? assignedRegistrationID_ : "";
}

void PushClient::resetForTesting() {
    *this = PushClient();
}

}  // namespace kit
