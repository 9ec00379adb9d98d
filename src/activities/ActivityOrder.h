#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "activities/ActivityInfo.h"
#include "activities/AddOrderInfo.h"
#include "activities/AddWXOrderInfo.h"
#include "activities/OrderOptionInfo.h"
#include "kit/foundation/Notification.h"
#include "kit/foundation/Value.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"

class ActivityPayViewController;

// One order placed from the sign-up form, and its payment. It outlives the form: the user may
// leave the form before the server or the payment service answers, and a payment made must still
// be reported, for the activity the order was placed for. While the form is there it reports on
// the form; once the form is gone, over the screen in front. One order is under way at a time:
// a newer one takes its place, and the older one's answers no longer act.
class ActivityOrder : public UseUrlConnectDelegate, public std::enable_shared_from_this<ActivityOrder> {
  public:
    enum class Channel { alipay, weChatPay };

    struct Request {
        Channel channel = Channel::alipay;
        // The form's fields as they were when the order was placed.
        OrderOptionInfo form;
        std::shared_ptr<ActivityInfo> activity;
        kit::Value userId;
        // The total the form showed; the server prices the order itself.
        double total = 0;
    };

    static constexpr const char* alipayOpType = "addAliPayOrder";
    static constexpr const char* weChatOpType = "addWxOrder";
    static constexpr const char* alipayScheme = "vtAlipay";
    static constexpr const char* paidNotification = "paySucceed";

    ~ActivityOrder() override;

    // Sends the order and makes it the one under way.
    static void place(Request request, std::weak_ptr<ActivityPayViewController> form);
    // Whether a "paySucceed" is for this activity: the one it names, or when it names none (as
    // WeChat's hand-back does), the activity of the order under way.
    static bool isPaidFor(const kit::Notification& paid, const kit::Value& activityId);

    const Request& request() const { return request_; }
    bool isAlipay() const { return request_.channel == Channel::alipay; }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    ActivityOrder(Request request, std::weak_ptr<ActivityPayViewController> form);
    static std::shared_ptr<ActivityOrder> underWay();

    void send();
    void callAlipay(const AddOrderInfo& order);
    void callWeChatPay(const AddWXOrderInfo& order);
    void alipayResult(const kit::Value& resultDic);
    void weChatPaid();
    // The success as the user sees it, where the user is now.
    void reportPaid(bool announce);

    Request request_;
    std::weak_ptr<ActivityPayViewController> form_;
    std::shared_ptr<UseUrlConnect> connect_;
};
