/*
 * Keeps the payments that wait for an answer and routes each result to the completion it belongs
 * to. payOrder queues an order in pending_; the answer comes back as a URL through
 * processOrderWithPaymentResult, or from the library's own page through finishPaymentInPlace. Both
 * build the same result dictionary and pass it to deliverPayment, which matches its trade number
 * against pending_. Authorisation results bypass that queue and go to the fallback.
 */
#include "kit/clients/AlipayClient.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "kit/clients/ClientJournal.h"
#include "kit/clients/HandBackUrl.h"
#include "kit/ui/Application.h"

namespace kit {

namespace {

// The order with its `sign` parameter showing only that a signature is there.
std::string withoutSignature(const std::string& order) {
    std::size_t at = order.starts_with("sign=") ? 0 : order.find("&sign=");
    if (at == std::string::npos) {
        return order;
    }
    // For "a=1&sign=XY&b=2", `at` is 3, valueAt 9 and end 11: the text before position 4, the
    // masked field and "&b=2" are joined. Stepping back by the length of "sign=" keeps the "&"
    // when there is one. A signature at the end of the order has no "&" after it, so end becomes
    // the order's size.
    std::size_t valueAt = order.find('=', at) + 1;
    std::size_t end = std::min(order.find('&', valueAt), order.size());
    return order.substr(0, valueAt - std::string_view("sign=").size()) +
           ClientJournal::signatureField("sign", order.substr(valueAt, end - valueAt)) + order.substr(end);
}

constexpr const char* paymentHost = "safepay";
constexpr const char* authHost = "platformapi";

Value resultDictionary(const std::string& resultStatus, const std::string& memo, const std::string& result) {
    return Value(Value::Dictionary{{"resultStatus", resultStatus}, {"memo", memo}, {"result", result}});
}

// The host must match exactly and resultStatus must be there, or the URL is not taken as a result
// of this kind. A missing memo or result becomes empty text, so readers of the dictionary find all
// three keys.
std::optional<Value> resultOf(const std::string& url, const char* host) {
    auto parsed = HandBackUrl::parse(url);
    if (!parsed || parsed->host() != host) {
        return std::nullopt;
    }
    auto status = parsed->parameter("resultStatus");
    if (!status) {
        return std::nullopt;
    }
    return resultDictionary(*status, parsed->parameter("memo").value_or(""),
                            parsed->parameter("result").value_or(""));
}

std::string resultURL(const std::string& scheme, const char* host, const std::string& resultStatus,
                      const std::string& result) {
    return HandBackUrl::make(scheme, host, "/",
                             {{"resultStatus", resultStatus}, {"memo", ""}, {"result", result}});
}

// What a payment's result says of its order: its trade number, written as in the order string.
std::string paymentResult(const std::string& outTradeNo) {
    return "out_trade_no=\"" + outTradeNo + "\"";
}

constexpr const char* applicationName = "Alipay";
// A payment being processed: not yet its end.
constexpr const char* processingStatus = "8000";
}  // namespace

AlipayClient& AlipayClient::shared() {
    static AlipayClient client;
    return client;
}

void AlipayClient::payOrder(const std::string& orderString, const std::string& scheme,
                            ResultCallback completion) {
    payOrders_.push_back({orderString, scheme});
    ClientJournal::shared().record("alipay pay " + ClientJournal::quotedField("scheme", scheme) + " " +
                                   ClientJournal::quotedField("order", withoutSignature(orderString)));
    std::string tradeNo = outTradeNo(orderString);
    // The same order handed over again answers its latest completion.
    if (auto again = pendingFor(tradeNo); again != pending_.end()) {
        pending_.erase(again);
    }
    if (installed_) {
        Application::shared().openApplication(applicationName);
    } else {
        // Only a payment made without the Alipay application is shown on the page, and this is
        // what lets finishPaymentInPlace answer it.
        paymentOnPage_ = tradeNo;
    }
    // Appending keeps pending_ in call order, with a repeated order moved to the back; pendingFor
    // and paymentInFront take the back as the latest call.
    pending_.push_back({std::move(tradeNo), std::move(completion)});
}

std::string AlipayClient::outTradeNo(std::string_view text) {
    static constexpr std::string_view key = "out_trade_no=\"";
    for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        // The key counts only at the start or right after "&". In
        // `x_out_trade_no="1"&out_trade_no="7"` the first match follows "_" and is passed over, so
        // the answer is 7. A value without its closing quote gives empty text.
        if (at != 0 && text[at - 1] != '&') {
            continue;
        }
        const std::size_t start = at + key.size();
        const std::size_t end = text.find('"', start);
        return end == std::string_view::npos ? std::string() : std::string(text.substr(start, end - start));
    }
    return {};
}

bool AlipayClient::processOrderWithPaymentResult(const std::string& url, const ResultCallback& fallback) {
    auto result = resultOf(url, paymentHost);
    if (!result) {
        return false;
    }
    // The URL counts as handled even when no order waits for it and no fallback is given.
    deliverPayment(*result, fallback);
    return true;
}

bool AlipayClient::processAuthResult(const std::string& url, const ResultCallback& fallback) {
    auto result = resultOf(url, authHost);
    if (!result) {
        return false;
    }
    if (fallback) {
        fallback(*result);
    }
    return true;
}

bool AlipayClient::finishPaymentInPlace(const std::string& resultStatus) {
    if (!paymentOnPage_) {
        return false;
    }
    // The result names the order on the page, so it cannot reach another order's completion by
    // being the latest. The dictionary holds its own text, since deliverPayment may clear
    // paymentOnPage_.
    deliverPayment(resultDictionary(resultStatus, "", paymentResult(*paymentOnPage_)), nullptr);
    return true;
}

std::optional<std::string> AlipayClient::paymentInFront() const {
    return pending_.empty() ? std::nullopt : std::optional<std::string>(pending_.back().tradeNo);
}

bool AlipayClient::waitsFor(const std::string& tradeNo) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& pending) { return pending.tradeNo == tradeNo; });
}

std::vector<AlipayClient::Pending>::iterator AlipayClient::pendingFor(const std::string& tradeNo) {
    if (tradeNo.empty()) {
        return pending_.empty() ? pending_.end() : std::prev(pending_.end());
    }
    return std::find_if(pending_.begin(), pending_.end(),
                        [&](const Pending& pending) { return pending.tradeNo == tradeNo; });
}

void AlipayClient::deliverPayment(const Value& resultDic, const ResultCallback& fallback) {
    const auto waiting = pendingFor(outTradeNo(resultDic["result"].text()));
    if (waiting == pending_.end()) {
        if (fallback) {
            fallback(resultDic);
        }
        return;
    }
    // Still being processed, the payment waits on for its final result, which comes to the same
    // completion.
    if (resultDic["resultStatus"].text() == processingStatus) {
        // Called through a copy, because the completion may call payOrder, which changes pending_
        // and could destroy the stored function while it runs.
        ResultCallback completion = waiting->completion;
        completion(resultDic);
        return;
    }
    // One final answer per order: the completion is spent before it runs, as it may pay again.
    ResultCallback completion = std::move(waiting->completion);
    // This comparison reads the entry's trade number, so it comes before the erase that
    // invalidates `waiting`.
    if (paymentOnPage_ == waiting->tradeNo) {
        paymentOnPage_.reset();
    }
    pending_.erase(waiting);
    completion(resultDic);
}

std::string AlipayClient::makePaymentResultURL(const std::string& scheme, const std::string& resultStatus,
                                               const std::string& tradeNo) {
    if (tradeNo.empty()) {
        // Leaving out "result" makes resultOf fill in empty text, and deliverPayment then picks
        // the pay call made last.
        return HandBackUrl::make(scheme, paymentHost, "/", {{"resultStatus", resultStatus}});
    }
    return resultURL(scheme, paymentHost, resultStatus, paymentResult(tradeNo));
}

std::string AlipayClient::makeAuthResultURL(const std::string& scheme, const std::string& resultStatus) {
    return resultURL(scheme, authHost, resultStatus, "");
}

// Waiting completions are dropped without being called.
void AlipayClient::resetForTesting() {
    *this = AlipayClient();
}

}  // namespace kit
