/*
 * Builds the payment text for Alipay in two steps that share no state. orderString turns the
 * merchant's settings and the order's own values into one line of pairs, and signedOrder then
 * signs that line and appends the signature. The caller carries the same Merchant and the
 * unchanged line from the first step to the second.
 */
#include "activities/AlipayOrderString.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "activities/RsaSha1Signer.h"
#include "activities/SecretText.h"
#include "kit/foundation/Settings.h"

namespace {

using Pair = std::pair<const char*, std::optional<std::string>>;

// Turns an empty setting into no value, so that orderString drops the pair instead of writing
// key="".
std::optional<std::string> unlessEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string twoDecimals(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

}  // namespace

// Each Merchant wipes its own key. Declaring the destructor also leaves the struct without an
// implicit move, so std::move on one copies the key.
AlipayOrderString::Merchant::~Merchant() {
    SecretText::wipe(privateKey);
}

AlipayOrderString::Merchant AlipayOrderString::merchantFromSettings() {
    const kit::Settings& settings = kit::Settings::shared();
    return {settings.text("alipay.partner"), settings.text("alipay.sellerId"),
            settings.text("alipay.privateKey"), settings.text("alipay.notifyHost"),
            settings.text("alipay.showUrl")};
}

bool AlipayOrderString::isComplete(const Merchant& merchant) {
    return !merchant.partner.empty() && !merchant.sellerId.empty() && !merchant.privateKey.empty();
}

std::string AlipayOrderString::orderString(const Merchant& merchant,
                                           const std::optional<std::string>& tradeNo,
                                           const std::optional<std::string>& subject, double totalPrice) {
    const std::optional<std::string> notifyUrl =
        merchant.notifyHost.empty()
            ? std::nullopt
            : std::optional<std::string>("http://" + merchant.notifyHost + ":8080/vantu/notify/alipay");
    // The pairs are signed in the order they have here. A trade number or subject that is present
    // but empty is still written, as subject=""; only a missing one is left out.
    const std::vector<Pair> pairs = {
        {"partner", unlessEmpty(merchant.partner)},
        {"seller_id", unlessEmpty(merchant.sellerId)},
        {"out_trade_no", tradeNo},
        {"subject", subject},
        {"body", "活动报名费"},
        {"total_fee", twoDecimals(totalPrice)},
        {"notify_url", notifyUrl},
        {"service", "mobile.securitypay.pay"},
        {"payment_type", "1"},
        {"_input_charset", "utf-8"},
        {"it_b_pay", "30m"},
        {"show_url", unlessEmpty(merchant.showUrl)},
    };
    std::string order;
    for (const auto& [key, value] : pairs) {
        if (!value) {
            continue;
        }
        // The separator goes before each pair except the first one written, so a skipped pair
        // leaves no stray "&".
        if (!order.empty()) {
            order.push_back('&');
        }
        order.append(key).append("=").append(quoted(*value));
    }
    return order;
}

std::optional<std::string> AlipayOrderString::signedOrder(const Merchant& merchant,
                                                          const std::string& orderString) {
    // The signature covers the order string exactly as passed in; sign and sign_type are added
    // afterwards and are not part of the signed text.
    auto signature = RsaSha1Signer::sign(merchant.privateKey, orderString);
    if (!signature) {
        return std::nullopt;
    }
    return orderString + "&sign=" + quoted(RsaSha1Signer::percentEscaped(*signature)) +
           "&sign_type=" + quoted("RSA");
}
