#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/clients/AlipayPayOrder.h"
#include "kit/foundation/Value.h"

namespace kit {

// Stand-in of the Alipay client library. A payment ends with a result dictionary whose
// "resultStatus" is "9000" paid, "6001" cancelled or "4000" failed; it reaches the completion of
// the order under way, or the fallback when none is waiting. Alipay's answer arrives as a URL
// with host "safepay" (authorisations: "platformapi"); without the Alipay application the
// library's own page answers at once (finishPaymentInPlace).
class AlipayClient {
  public:
    using ResultCallback = std::function<void(const kit::Value& resultDic)>;

    static AlipayClient& shared();

    void payOrder(const std::string& orderString, const std::string& scheme, ResultCallback completion);
    // True when the URL carries a payment result.
    bool processOrderWithPaymentResult(const std::string& url, const ResultCallback& fallback);
    // True when the URL carries an authorisation result; it goes to the fallback.
    bool processAuthResult(const std::string& url, const ResultCallback& fallback);

    // Scripting of the phone.
    void setInstalled(bool installed) { installed_ = installed; }
    bool isInstalled() const { return installed_; }
    static std::string makePaymentResultURL(const std::string& scheme, const std::string& resultStatus);
    static std::string makeAuthResultURL(const std::string& scheme, const std::string& resultStatus);
    // The library's own payment page, shown only without the Alipay application, finishing the
    // order under way; false when none waits or Alipay is installed.
    bool finishPaymentInPlace(const std::string& resultStatus);

    const std::vector<AlipayPayOrder>& payOrders() const { return payOrders_; }
    bool hasPendingPayment() const { return static_cast<bool>(pendingCompletion_); }

    // Installed, nothing recorded or waiting.
    void resetForTesting();

  private:
    AlipayClient() = default;
    void deliverPayment(const kit::Value& resultDic, const ResultCallback& fallback);

    bool installed_ = true;
    std::vector<AlipayPayOrder> payOrders_;
    ResultCallback pendingCompletion_;
};

}  // namespace kit
