#include "kit/clients/AlipayClient.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "kit/clients/ClientJournal.h"
#include "kit/clients/HandBackUrl.h"

namespace kit {

namespace {

// The order with its `sign` parameter showing only that a signature is there.
std::string withoutSignature(const std::string& order) {
    std::size_t at = order.starts_with("sign=") ? 0 : order.find("&sign=");
    if (at == std::string::npos) {
        return order;
    }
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

std::string resultURL(const std::string& scheme, const char* host, const std::string& resultStatus) {
    return HandBackUrl::make(scheme, host, "/",
                             {{"resultStatus", resultStatus}, {"memo", ""}, {"result", ""}});
}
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
    pendingCompletion_ = std::move(completion);
}

bool AlipayClient::processOrderWithPaymentResult(const std::string& url, const ResultCallback& fallback) {
    auto result = resultOf(url, paymentHost);
    if (!result) {
        return false;
    }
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
    if (installed_ || !pendingCompletion_) {
        return false;
    }
    deliverPayment(resultDictionary(resultStatus, "", ""), nullptr);
    return true;
}

void AlipayClient::deliverPayment(const Value& resultDic, const ResultCallback& fallback) {
    // One answer per order: the completion is spent before it runs, as it may pay again.
    ResultCallback completion = std::exchange(pendingCompletion_, nullptr);
    if (completion) {
        completion(resultDic);
    } else if (fallback) {
        fallback(resultDic);
    }
}

std::string AlipayClient::makePaymentResultURL(const std::string& scheme, const std::string& resultStatus) {
    return resultURL(scheme, paymentHost, resultStatus);
}

std::string AlipayClient::makeAuthResultURL(const std::string& scheme, const std::string& resultStatus) {
    return resultURL(scheme, authHost, resultStatus);
}

void AlipayClient::resetForTesting() {
    *this = AlipayClient();
}

}  // namespace kit
