#include "kit/clients/Clients.h"

#include <gtest/gtest.h>

#include "ClientsFixture.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"

namespace {

class ClientsTest : public ClientsFixture {};

TEST_F(ClientsTest, TheSimulatorSetsEachApplicationByName) {
    auto installed = [] {
        return std::vector<bool>{kit::WeChatClient::shared().isWXAppInstalled(),
                                 kit::QQClient::shared().isQQInstalled(),
                                 kit::AlipayClient::shared().isInstalled()};
    };
    EXPECT_EQ(installed(), (std::vector<bool>{true, true, true}));

    EXPECT_TRUE(kit::Clients::setInstalled("wechat", false));
    EXPECT_EQ(installed(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(kit::Clients::setInstalled("qq", false));
    EXPECT_TRUE(kit::Clients::setInstalled("alipay", false));
    EXPECT_EQ(installed(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(kit::Clients::setInstalled("weibo", true));

    kit::Clients::resetForTesting();
    EXPECT_EQ(installed(), (std::vector<bool>{true, true, true}));
}

}  // namespace
