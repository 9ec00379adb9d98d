#include "kit/clients/AlipayClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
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

std::string paymentResult(const std::string& status, const std::string& tradeNo) {
    return kit::AlipayClient::makePaymentResultURL("vtAlipay", status, tradeNo);
}

TEST_F(AlipayClientTest, PaymentResultURLReachesTheOrderItNames) {
    for (const char* status : {"9000", "6001", "4000"}) {
        client.payOrder(std::string("partner=\"2088\"&out_trade_no=\"T") + status + "\"&sign=\"x%2By\"",
                        "vtAlipay", recordInto(completed));
        EXPECT_TRUE(client.processOrderWithPaymentResult(paymentResult(status, std::string("T") + status),
                                                         recordInto(fellBack)));
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"9000", "6001", "4000"}));
    EXPECT_TRUE(fellBack.empty());
    ASSERT_EQ(client.payOrders().size(), 3u);
    EXPECT_EQ(client.payOrders()[0].orderString, "partner=\"2088\"&out_trade_no=\"T9000\"&sign=\"x%2By\"");
    EXPECT_EQ(client.payOrders()[0].scheme, "vtAlipay");
}

// An answer spends only the completion of its own order: one for another order, or a second one,
// goes to the fallback and leaves the order in front waiting.
TEST_F(AlipayClientTest, AnAnswerForNoOrderWaitingGoesToTheFallback) {
    std::vector<std::string> earlier;
    client.payOrder("out_trade_no=\"T1\"", "vtAlipay", recordInto(earlier));
    client.payOrder("out_trade_no=\"T2\"", "vtAlipay", recordInto(completed));
    EXPECT_EQ(client.paymentInFront(), "T2");
    client.processOrderWithPaymentResult(paymentResult("9000", "T9"), recordInto(fellBack));
    client.processOrderWithPaymentResult(paymentResult("9000", "T1"), recordInto(fellBack));
    client.processOrderWithPaymentResult(paymentResult("9000", "T1"), recordInto(fellBack));
    EXPECT_EQ(earlier, std::vector<std::string>{"9000"});
    EXPECT_TRUE(client.waitsFor("T2"));
    client.processOrderWithPaymentResult(paymentResult("6001", "T2"), recordInto(fellBack));

    EXPECT_EQ(completed, std::vector<std::string>{"6001"});
    EXPECT_EQ(fellBack, (std::vector<std::string>{"9000", "9000"}));
    EXPECT_EQ(client.paymentInFront(), std::nullopt);
}

TEST_F(AlipayClientTest, TheTradeNumberIsReadWhereAPairStarts) {
    const std::pair<const char*, const char*> texts[] = {
        {"partner=\"2088\"&out_trade_no=\"T100\"&subject=\"跑\"", "T100"},
        {"out_trade_no=\"T7\"&success=\"true\"", "T7"},
        {"other_out_trade_no=\"X\"&out_trade_no=\"T8\"", "T8"},
        {"other_out_trade_no=\"X\"", ""},
        {"out_trade_no=\"T9", ""},
        {"", ""},
    };
    for (const auto& [text, tradeNo] : texts) {
        EXPECT_EQ(kit::AlipayClient::outTradeNo(text), tradeNo) << text;
    }
}

TEST_F(AlipayClientTest, AuthorisationResultGoesToItsFallbackAndHostsAreNotMixed) {
    auto auth = kit::AlipayClient::makeAuthResultURL("vtAlipay", "9000");
    auto payment = paymentResult("9000", "T1");
    client.payOrder("out_trade_no=\"T1\"", "vtAlipay", recordInto(completed));

    EXPECT_FALSE(client.processOrderWithPaymentResult(auth, recordInto(fellBack)));
    EXPECT_FALSE(client.processAuthResult(payment, recordInto(fellBack)));
    EXPECT_FALSE(client.processOrderWithPaymentResult("vtAlipay://safepay/?memo=x", recordInto(fellBack)));
    EXPECT_TRUE(client.processAuthResult(auth, recordInto(fellBack)));

    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(fellBack, std::vector<std::string>{"9000"});
    EXPECT_TRUE(client.waitsFor("T1"));
}

TEST_F(AlipayClientTest, WithoutTheAlipayApplicationTheLibraryPageAnswersInPlace) {
    kit::Value answer;
    client.payOrder("out_trade_no=\"T1\"", "vtAlipay", [&](const kit::Value& result) { answer = result; });
    EXPECT_FALSE(client.finishPaymentInPlace("6001")) << "installed: the answer comes by URL";

    client.setInstalled(false);
    EXPECT_TRUE(client.finishPaymentInPlace("6001"));
    EXPECT_FALSE(client.finishPaymentInPlace("9000")) << "one answer per order";
    EXPECT_EQ(answer["resultStatus"].text(), "6001");
    EXPECT_EQ(kit::AlipayClient::outTradeNo(answer["result"].text()), "T1");
}

TEST_F(AlipayClientTest, CompletionMayPayAgain) {
    client.payOrder("out_trade_no=\"T1\"", "vtAlipay", [&](const kit::Value&) {
        client.payOrder("out_trade_no=\"T2\"", "vtAlipay", recordInto(completed));
    });
    client.processOrderWithPaymentResult(paymentResult("4000", "T1"), nullptr);
    EXPECT_EQ(client.paymentInFront(), "T2");
    client.processOrderWithPaymentResult(paymentResult("9000", "T2"), nullptr);
    EXPECT_EQ(completed, std::vector<std::string>{"9000"});
}

}  // namespace
