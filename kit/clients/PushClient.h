#pragma once

#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {

// Stand-in of the push-notification client. Its service key, channel and production flag are
// its own settings ("push.appKey", "push.channel", "push.apsForProduction"), read at set-up.
// The registration id the service assigns is scripted by tests and the simulator.
class PushClient {
  public:
    static constexpr int typeBadge = 1;
    static constexpr int typeSound = 2;
    static constexpr int typeAlert = 4;

    static PushClient& shared();

    void registerForRemoteNotificationTypes(int types);
    void setupWithOption(const kit::Value& launchOptions);
    void registerDeviceToken(const std::string& token);
    void handleRemoteNotification(const kit::Value& payload);
    void setBadge(int badge) { badge_ = badge; }
    void resetBadge() { setBadge(0); }
    // Empty until set up with a service key.
    std::string registrationID() const;

    // Scripting and records.
    void setAssignedRegistrationID(std::string id) { assignedRegistrationID_ = std::move(id); }
    int notificationTypes() const { return notificationTypes_; }
    bool isSetUp() const { return setUp_; }
    bool hasAppKey() const { return hasAppKey_; }
    const std::string& channel() const { return channel_; }
    bool isProduction() const { return production_; }
    const kit::Value& launchOptions() const { return launchOptions_; }
    const std::string& deviceToken() const { return deviceToken_; }
    const std::vector<kit::Value>& handledNotifications() const { return handledNotifications_; }
    int badge() const { return badge_; }

    void resetForTesting();

  private:
    PushClient() = default;

    int notificationTypes_ = 0;
    bool setUp_ = false;
    bool hasAppKey_ = false;
    std::string channel_;
    bool production_ = false;
    kit::Value launchOptions_;
    std::string deviceToken_;
    std::vector<kit::Value> handledNotifications_;
    int badge_ = 0;
    std::string assignedRegistrationID_;
};

}  // namespace kit
