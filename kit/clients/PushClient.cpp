#include "kit/clients/PushClient.h"

#include "kit/foundation/Settings.h"

namespace kit {

PushClient& PushClient::shared() {
    static PushClient client;
    return client;
}

void PushClient::registerForRemoteNotificationTypes(int types) {
    notificationTypes_ = types;
}

void PushClient::setupWithOption(const Value& launchOptions) {
    const Settings& settings = Settings::shared();
    launchOptions_ = launchOptions;
    hasAppKey_ = !settings.text("push.appKey").empty();
    channel_ = settings.text("push.channel");
    production_ = settings.value("push.apsForProduction").boolValue();
    setUp_ = true;
}

void PushClient::registerDeviceToken(const std::string& token) {
    deviceToken_ = token;
}

void PushClient::handleRemoteNotification(const Value& payload) {
    handledNotifications_.push_back(payload);
}

std::string PushClient::registrationID() const {
    return setUp_ && hasAppKey_ ? assignedRegistrationID_ : "";
}

void PushClient::resetForTesting() {
    *this = PushClient();
}

}  // namespace kit
