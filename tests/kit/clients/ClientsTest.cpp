/*
 * Sets the simulated state of WeChat, QQ and Alipay by name and compares the flags of all three
 * clients after the changes, so that a switch reaching the wrong client shows up. The reset at the
 * end must bring back the defaults, with everything installed and usable.
 */
#include "kit/clients/Clients.h"

#include <gtest/gtest.h>

#include "ClientsFixture.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"

namespace {

class ClientsTest : public ClientsFixture {};

TEST_F(ClientsTest, TheSimulatorSetsEachApplicationByName) {
    using Installed = kit::Clients::Installed;
    // Installed, then whether its library may be used, for WeChat, QQ and Alipay.
    auto state = [] {
        return std::vector<bool>{
            kit::WeChatClient::shared().isWXAppInstalled(), kit::WeChatClient::shared().isWXAppSupportApi(),
            kit::QQClient::shared().isQQInstalled(), kit::QQClient::shared().isQQSupportApi(),
            kit::AlipayClient::shared().isInstalled()};
    };
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, true, true}));

    EXPECT_TRUE(kit::Clients::setInstalled("wechat", Installed::no));
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_TRUE(kit::Clients::setInstalled("qq", Installed::outdated));
    EXPECT_TRUE(kit::Clients::setInstalled("alipay", Installed::no));
    // An outdated QQ reads true, false: installed, but its library may not be used. Alipay has a
    // single flag, the last one.
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(kit::Clients::setInstalled("wechat", Installed::outdated));
    EXPECT_TRUE(kit::Clients::setInstalled("qq", Installed::yes));
    EXPECT_EQ(state(), (std::vector<bool>{true, false, true, true, false}));
    // Alipay has no outdated state and weibo is not a known name, so both calls are refused. The
    // refused call leaves Alipay as it was, not installed.
    EXPECT_FALSE(kit::Clients::setInstalled("alipay", Installed::outdated));
    EXPECT_FALSE(kit::Clients::setInstalled("weibo", Installed::yes));
    EXPECT_FALSE(kit::AlipayClient::shared().isInstalled());

    kit::Clients::resetForTesting();
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, true, true}));
}

}  // namespace
