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
// "resultStatus" is "9000" paid, "6001" cancelled or "4000" failed ("8000", being processed, is
// told to its completion but ends nothing: the final result follows), and whose "result" may carry
// the order's out_trade_no: a result naming an order reaches the completion of that order while it
// waits, one naming none the pending pay call made last; else the fallback. An answer for one order
// never spends another's completion. The pay call sends the user to the Alipay application, whose
// answer arrives as a URL with host "safepay" (authorisations: "platformapi"); without the Alipay
// application the library shows its own page in ours, which answers in place
// (finishPaymentInPlace).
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
    // The result names the order of that trade number; an empty one names none, as Alipay's own
    // hand-back may.
    static std::string makePaymentResultURL(const std::string& scheme, const std::string& resultStatus,
                                            const std::string& tradeNo);
    static std::string makeAuthResultURL(const std::string& scheme, const std::string& resultStatus);
    // The library's own payment page finishing the payment it shows; false when it shows none.
    bool finishPaymentInPlace(const std::string& resultStatus);
    // The out_trade_no of the payment the library's own page shows, until it is answered.
    const std::optional<std::string>& paymentOnPage() const { return paymentOnPage_; }

    const std::vector<AlipayPayOrder>& payOrders() const { return payOrders_; }
    // The out_trade_no of the pending pay call made last: the one a result naming none completes.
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
    // The pending pay call of that trade number; of an empty one, the call made last.
    std::vector<Pending>::iterator pendingFor(const std::string& tradeNo);

    bool installed_ = true;
    std::vector<AlipayPayOrder> payOrders_;
    // The orders whose answer has not come, each with its completion.
    std::vector<Pending> pending_;
    std::optional<std::string> paymentOnPage_;
};

}  // namespace kit
