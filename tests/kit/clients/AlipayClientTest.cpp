#include "kit/clients/AlipayClient.h"

#include <gtest/gtest.h>

#include <vector>

#include "ClientsFixture.h"

namespace {

class AlipayClientTest : public ClientsFixture {
  protected:
    kit::AlipayClient::ResultCallback recordInto(std::vector<std::string>& statuses) {
        return [&statuses](const kit::Value& result) { statuses.push_back(result["resultStatus"].text()); };
    }
    kit::AlipayClient& client = kit::AlipayClient::shared();
    std::vector<std::string> completed;
    std::vector<std::string> fellBack;
};

TEST_F(AlipayClientTest, PaymentResultURLReachesTheOrderUnderWay) {
    for (const char* status : {"9000", "6001", "4000"}) {
        client.payOrder("partner=\"2088\"&sign=\"x%2By\"", "vtAlipay", recordInto(completed));
        EXPECT_TRUE(client.processOrderWithPaymentResult(
            kit::AlipayClient::makePaymentResultURL("vtAlipay", status), recordInto(fellBack)));
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"9000", "6001", "4000"}));
    EXPECT_TRUE(fellBack.empty());
    ASSERT_EQ(client.payOrders().size(), 3u);
    EXPECT_EQ(client.payOrders()[0].orderString, "partner=\"2088\"&sign=\"x%2By\"");
    EXPECT_EQ(client.payOrders()[0].scheme, "vtAlipay");
}

TEST_F(AlipayClientTest, AnAnswerWithNoOrderWaitingGoesToTheFallback) {
    client.payOrder("order", "vtAlipay", recordInto(completed));
    auto paid = kit::AlipayClient::makePaymentResultURL("vtAlipay", "9000");
    client.processOrderWithPaymentResult(paid, recordInto(fellBack));
    client.processOrderWithPaymentResult(paid, recordInto(fellBack));

    EXPECT_EQ(completed, std::vector<std::string>{"9000"});
    EXPECT_EQ(fellBack, std::vector<std::string>{"9000"});
}

TEST_F(AlipayClientTest, AuthorisationResultGoesToItsFallbackAndHostsAreNotMixed) {
    auto auth = kit::AlipayClient::makeAuthResultURL("vtAlipay", "9000");
    auto payment = kit::AlipayClient::makePaymentResultURL("vtAlipay", "9000");
    client.payOrder("order", "vtAlipay", recordInto(completed));

    EXPECT_FALSE(client.processOrderWithPaymentResult(auth, recordInto(fellBack)));
    EXPECT_FALSE(client.processAuthResult(payment, recordInto(fellBack)));
    EXPECT_FALSE(client.processOrderWithPaymentResult("vtAlipay://safepay/?memo=x", recordInto(fellBack)));
    EXPECT_TRUE(client.processAuthResult(auth, recordInto(fellBack)));

    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(fellBack, std::vector<std::string>{"9000"});
    EXPECT_TRUE(client.hasPendingPayment());
}

TEST_F(AlipayClientTest, WithoutTheAlipayApplicationTheLibraryPageAnswersInPlace) {
    client.payOrder("order", "vtAlipay", recordInto(completed));
    EXPECT_FALSE(client.finishPaymentInPlace("6001")) << "installed: the answer comes by URL";

    client.setInstalled(false);
    EXPECT_TRUE(client.finishPaymentInPlace("6001"));
    EXPECT_FALSE(client.finishPaymentInPlace("9000")) << "one answer per order";
    EXPECT_EQ(completed, std::vector<std::string>{"6001"});
}

TEST_F(AlipayClientTest, CompletionMayPayAgain) {
    client.payOrder("first", "vtAlipay",
                    [&](const kit::Value&) { client.payOrder("second", "vtAlipay", recordInto(completed)); });
    client.processOrderWithPaymentResult(kit::AlipayClient::makePaymentResultURL("vtAlipay", "4000"),
                                         nullptr);
    EXPECT_TRUE(client.hasPendingPayment());
    client.processOrderWithPaymentResult(kit::AlipayClient::makePaymentResultURL("vtAlipay", "9000"),
                                         nullptr);
    EXPECT_EQ(completed, std::vector<std::string>{"9000"});
}

}  // namespace
