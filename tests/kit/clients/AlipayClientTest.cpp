/*
 * Plays both sides of an Alipay payment: pay calls go into the shared client, answer URLs come
 * back, and each case checks which callback an answer reaches. The callbacks append the answer's
 * resultStatus to a vector: completed, or a vector local to the case, stands for the pay call's
 * own completion, and fellBack for the callback handed over with the URL. Comparing the vectors
 * afterwards shows the path and the order of the answers. The client is one shared object, so the
 * cases rely on the fixture's reset around each of them.
 */
#include "kit/clients/AlipayClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClientsFixture.h"
#include "kit/ui/Application.h"

namespace {

class AlipayClientTest : public ClientsFixture {
  protected:
    // The callback keeps a reference to the vector, so the vector must still exist whenever the
    // client answers.
    kit::AlipayClient::ResultCallback recordInto(std::vector<std::string>& statuses) {
        return [&statuses](const kit::Value& result) { statuses.push_back(result["resultStatus"].text()); };
    }
    kit::AlipayClient& client = kit::AlipayClient::shared();
    std::vector<std::string> completed;
    std::vector<std::string> fellBack;
};

// Builds the answer for one order with the same scheme that the pay calls here pass. An empty
// tradeNo gives a URL that names no order.
std::string paymentResult(const std::string& status, const std::string& tradeNo) {
    return kit::AlipayClient::makePaymentResultURL("vtAlipay", status, tradeNo);
}

TEST_F(AlipayClientTest, PaymentResultURLReachesTheOrderItNames) {
    for (const char* status : {"9000", "6001", "4000"}) {
        // The sign value holds an escaped plus, %2B. The order string has to be kept exactly as
        // given, so the check on payOrders below expects it undecoded.
        client.payOrder(std::string("partner=\"2088\"&out_trade_no=\"T") + status + "\"&sign=\"x%2By\"",
                        "vtAlipay", recordInto(completed));
        EXPECT_TRUE(client.processOrderWithPaymentResult(paymentResult(status, std::string("T") + status),
                                                         recordInto(fellBack)));
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"9000", "6001", "4000"}));
    EXPECT_TRUE(fellBack.empty());
    // Answered orders stay in payOrders: it records the calls made, while waitsFor and
    // paymentInFront tell what is still open.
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
    // The pay call made last is the one in front, so T2 and not T1.
    EXPECT_EQ(client.paymentInFront(), "T2");
    // T9 was never paid, so its answer falls back. The first answer for T1 completes it although
    // T2 is in front; the second finds T1 already spent and falls back too, which makes the two
    // entries in fellBack.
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

// "8000" says the payment is being processed: its final result still reaches its completion.
TEST_F(AlipayClientTest, APaymentBeingProcessedWaitsForItsFinalResult) {
    client.payOrder("out_trade_no=\"T1\"", "vtAlipay", recordInto(completed));
    client.processOrderWithPaymentResult(paymentResult("8000", "T1"), recordInto(fellBack));
    // The 8000 was delivered but did not spend the completion, so the 9000 that follows reaches
    // the same callback and completed holds both.
    EXPECT_TRUE(client.waitsFor("T1"));
    client.processOrderWithPaymentResult(paymentResult("9000", "T1"), recordInto(fellBack));
    EXPECT_EQ(completed, (std::vector<std::string>{"8000", "9000"}));
    EXPECT_TRUE(fellBack.empty());
    EXPECT_FALSE(client.waitsFor("T1"));
}

TEST_F(AlipayClientTest, TheTradeNumberIsReadWhereAPairStarts) {
    // The key counts only at the start of the text or after an ampersand: the third text skips
    // other_out_trade_no and gives T8, and the fourth gives nothing. A value without its closing
    // quote, as in the fifth, gives an empty string and not T9.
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

    // Each handler refuses the other's URL, and the third URL is refused for having no
    // resultStatus. A refusal returns false and calls nobody, which is why fellBack ends with the
    // single entry from the accepted call.
    EXPECT_FALSE(client.processOrderWithPaymentResult(auth, recordInto(fellBack)));
    EXPECT_FALSE(client.processAuthResult(payment, recordInto(fellBack)));
    EXPECT_FALSE(client.processOrderWithPaymentResult("vtAlipay://safepay/?memo=x", recordInto(fellBack)));
    EXPECT_TRUE(client.processAuthResult(auth, recordInto(fellBack)));

    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(fellBack, std::vector<std::string>{"9000"});
    // The authorisation's 9000 must not be taken for the payment's: T1 is still open.
    EXPECT_TRUE(client.waitsFor("T1"));
}

// A result naming no order, as Alipay's hand-back may be, completes the pending pay call made
// last; each call once.
TEST_F(AlipayClientTest, AResultNamingNoOrderCompletesThePayCallMadeLast) {
    std::vector<std::string> first;
    client.payOrder("out_trade_no=\"T1\"", "vtAlipay", recordInto(first));
    client.payOrder("out_trade_no=\"T2\"", "vtAlipay", recordInto(completed));
    const std::string namingNothing = "vtAlipay://safepay/?resultStatus=9000";
    // Checks that the hand-written URL is what the maker gives for an empty trade number, so the
    // loop below tests the real form.
    ASSERT_EQ(paymentResult("9000", ""), namingNothing);
    // Three answers meet two orders: the first completes T2, the second T1, and the third finds
    // none waiting and falls back. The handler returns true even then, because true means the URL
    // was a payment result, not that an order took it.
    for (int answer = 0; answer < 3; ++answer) {
        EXPECT_TRUE(client.processOrderWithPaymentResult(namingNothing, recordInto(fellBack)));
    }
    EXPECT_EQ(completed, std::vector<std::string>{"9000"});
    EXPECT_EQ(first, std::vector<std::string>{"9000"});
    EXPECT_EQ(fellBack, std::vector<std::string>{"9000"});
}

// Installed, the pay call sends the user to the Alipay application, which answers by URL; without
// it the library's own page in the application shows the payment and answers it in place.
TEST_F(AlipayClientTest, WithoutTheAlipayApplicationTheLibraryPageAnswersInPlace) {
    // The later checks compare with this count, so applications opened earlier do not matter.
    const std::size_t opened = kit::Application::shared().applicationsOpened().size();
    kit::Value answer;
    client.payOrder("out_trade_no=\"T1\"", "vtAlipay", [&](const kit::Value& result) { answer = result; });
    ASSERT_EQ(kit::Application::shared().applicationsOpened().size(), opened + 1);
    EXPECT_EQ(kit::Application::shared().applicationsOpened().back(), "Alipay");
    // T1 is waiting for a URL from the Alipay application, so there is no page that could be
    // answered.
    EXPECT_FALSE(client.finishPaymentInPlace("6001")) << "installed: the answer comes by URL";
    EXPECT_EQ(client.paymentOnPage(), std::nullopt);

    client.setInstalled(false);
    client.payOrder("out_trade_no=\"T2\"", "vtAlipay", [&](const kit::Value& result) { answer = result; });
    // The count has not moved since T1, so T2 was not sent outside.
    EXPECT_EQ(kit::Application::shared().applicationsOpened().size(), opened + 1);
    EXPECT_EQ(client.paymentOnPage(), "T2");
    EXPECT_TRUE(client.finishPaymentInPlace("6001"));
    EXPECT_FALSE(client.finishPaymentInPlace("9000")) << "one answer per order";
    EXPECT_EQ(client.paymentOnPage(), std::nullopt);
    EXPECT_EQ(answer["resultStatus"].text(), "6001");
    // The answer given in place names its order in the result text, so T2 can be read back from
    // it.
    EXPECT_EQ(kit::AlipayClient::outTradeNo(answer["result"].text()), "T2");
    // The page's answer went to T2 only; T1, paid while Alipay was installed, still waits.
    EXPECT_TRUE(client.waitsFor("T1"));
}

// T1's completion makes the next pay call while the client is still delivering T1's answer.
// Finishing with T1 must not lose T2, so T2 has to be in front afterwards and must take its own
// answer.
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
