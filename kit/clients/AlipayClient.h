#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/clients/AlipayPayOrder.h"
#include "kit/foundation/Value.h"

namespace kit {

// Stand-in of the Alipay client library. A payment ends with a result dictionary whose
// "resultStatus" is "9000" paid, "6001" cancelled or "4000" failed, and whose "result" carries the
// order's out_trade_no as a real result does; it reaches the completion of that order while it
// waits, else the fallback: an answer for one order never spends another's completion. Alipay's
// answer arrives as a URL with host "safepay" (authorisations: "platformapi"); without the Alipay
// application the library's own page answers at once (finishPaymentInPlace).
class AlipayClient {
  public:
    using ResultCallback = std::function<void(const kit::Value& resultDic)>;

    static AlipayClient& shared();

    void payOrder(const std::string& orderString, const std::string& scheme, ResultCallback completion);
    // True when the URL carries a payment result.
    bool processOrderWithPaymentResult(const std::string& url, const ResultCallback& fallback);
    // True when the URL carries an authorisation result; it goes to the fallback.
    bool processAuthResult(const std::string& url, const ResultCallback& fallback);
    // The out_trade_no named by an order string or by a result's "result"; empty when none.
    static std::string outTradeNo(std::string_view text);

    // Scripting of the phone.
    void setInstalled(bool installed) { installed_ = installed; }
    bool isInstalled() const { return installed_; }
    static std::string makePaymentResultURL(const std::string& scheme, const std::string& resultStatus,
                                            const std::string& tradeNo);
    static std::string makeAuthResultURL(const std::string& scheme, const std::string& resultStatus);
    // The library's own payment page, shown only without the Alipay application, finishing the
    // payment in front; false when none waits or Alipay is installed.
    bool finishPaymentInPlace(const std::string& resultStatus);

    const std::vector<AlipayPayOrder>& payOrders() const { return payOrders_; }
    // The out_trade_no of the order handed over last, while its answer waits.
    std::optional<std::string> paymentInFront() const;
    bool waitsFor(const std::string& tradeNo) const;

    // Installed, nothing recorded or waiting.
    void resetForTesting();

  private:
    AlipayClient() = default;
    struct Pending {
        std::string tradeNo;
        ResultCallback completion;
    };

    void deliverPayment(const kit::Value& resultDic, const ResultCallback& fallback);
    std::vector<Pending>::iterator pendingFor(const std::string& tradeNo);

    bool installed_ = true;
    std::vector<AlipayPayOrder> payOrders_;
    // The orders whose answer has not come, each with its completion.
    std::vector<Pending> pending_;
};

}  // namespace kit
