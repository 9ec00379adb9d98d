#pragma once

#include <optional>
#include <string>

// The order string of Alipay's mobile payment service for one order of the sign-up form, and
// its signed form. The merchant's ids, hosts and private key are settings ("alipay.*"), read
// at each order and never logged.
class AlipayOrderString {
  public:
    struct Merchant {
        std::string partner;
        std::string sellerId;
        std::string privateKey;
        std::string notifyHost;
        std::string showUrl;
        // The key read from the settings does not outlive the order.
        ~Merchant();
    };

    static Merchant merchantFromSettings();
    // Partner, seller and key are all set.
    static bool isComplete(const Merchant& merchant);

    // key="value" pairs joined by "&"; a pair without value is left out. Values are not escaped.
    static std::string orderString(const Merchant& merchant, const std::optional<std::string>& tradeNo,
                                   const std::optional<std::string>& subject, double totalPrice);
    // The order string followed by its escaped RSA signature and the sign type; nothing when
    // the key cannot be read or the signature fails.
    static std::optional<std::string> signedOrder(const Merchant& merchant, const std::string& orderString);
};
