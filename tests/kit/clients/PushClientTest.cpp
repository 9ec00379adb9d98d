/*
 * Checks what the push client takes from the settings at set-up and what it keeps of the token,
 * notifications and badge given to it. The registration id depends on order and configuration: it
 * reads as empty until setupWithOption has run, and stays empty after it if the settings hold no
 * service key.
 */
#include "kit/clients/PushClient.h"

#include <gtest/gtest.h>

#include "ClientsFixture.h"

namespace {

class PushClientTest : public ClientsFixture {
  protected:
    kit::PushClient& client = kit::PushClient::shared();
};

TEST_F(PushClientTest, SetUpTakesItsConfigurationFromTheSettings) {
    kit::Settings::shared().set("push.appKey", "k3y");
    kit::Settings::shared().set("push.channel", "App Store");
    kit::Settings::shared().set("push.apsForProduction", true);
    // Scripts the id that the service would assign; this alone does not make it readable.
    client.setAssignedRegistrationID("18071adc0");
    kit::Value launch(kit::Value::Dictionary{{"type", "25"}});

    EXPECT_EQ(client.registrationID(), "") << "before set-up";
    client.registerForRemoteNotificationTypes(kit::PushClient::typeBadge | kit::PushClient::typeSound |
                                              kit::PushClient::typeAlert);
    client.setupWithOption(launch);

    // The three types are bits or-ed together, and the whole set comes to 7.
    EXPECT_EQ(client.notificationTypes(), 7);
    EXPECT_TRUE(client.hasAppKey());
    EXPECT_EQ(client.channel(), "App Store");
    EXPECT_TRUE(client.isProduction());
    EXPECT_EQ(client.launchOptions(), launch);
    EXPECT_EQ(client.registrationID(), "18071adc0");
}

TEST_F(PushClientTest, WithoutAServiceKeyNoRegistrationIdIsAssigned) {
    client.setAssignedRegistrationID("18071adc0");
    // The fixture cleared the settings, so there is no push.appKey. Set-up still completes and
    // only the id is withheld.
    client.setupWithOption(kit::Value());
    EXPECT_TRUE(client.isSetUp());
    EXPECT_FALSE(client.hasAppKey());
    EXPECT_EQ(client.registrationID(), "");
}

TEST_F(PushClientTest, TokenNotificationsAndBadgeAreKept) {
    kit::Value first(kit::Value::Dictionary{{"type", 21}});
    kit::Value second(kit::Value::Dictionary{{"type", "51"}});
    // The length is passed because the token has a zero byte in the middle; read as a plain C
    // string it would end after one byte.
    client.registerDeviceToken(std::string("\x01\x00\xfe", 3));
    client.handleRemoteNotification(first);
    client.handleRemoteNotification(second);
    client.setBadge(4);
    EXPECT_EQ(client.badge(), 4);
    client.resetBadge();

    EXPECT_EQ(client.deviceToken(), std::string("\x01\x00\xfe", 3));
    EXPECT_EQ(client.handledNotifications(), (std::vector<kit::Value>{first, second}));
    EXPECT_EQ(client.badge(), 0);
}

}  // namespace
