#pragma once

#include <memory>
#include <string>

#include "activities/ActivityInfo.h"
#include "activities/AddOrderInfo.h"
#include "activities/AddWXOrderInfo.h"
#include "activities/OrderOptionInfo.h"
#include "kit/foundation/Value.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"

class ActivityPayViewController;

// One order placed from the sign-up form, and its payment: a write, kept (KeptWrites) from the
// moment it is sent until its payment is answered, so that it outlives the form and a payment made
// is reported, for the activity it was ordered for, after the user left. It reports to the form
// of its activity while one is there, and tells what the user must see over the screen in front.
// One order is under way at a time: the payment services take one payment at a time, and a second
// order while the first is with the server or its payment waits would pay twice for one sign-up.
// Logout ends it with the user's requests; a payment answered after that acts on nothing.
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
    // Posted with the id of the activity paid for.
    static constexpr const char* paidNotification = "paySucceed";

    ~ActivityOrder() override;

    // Sends the order, unless one is under way; false when refused.
    static bool place(Request request, std::weak_ptr<ActivityPayViewController> form);
    // A form opened for the activity of the order under way hears of that order from now on.
    static void attach(const std::shared_ptr<ActivityPayViewController>& form);

    const Request& request() const { return request_; }
    bool isAlipay() const { return request_.channel == Channel::alipay; }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    ActivityOrder(Request request, std::weak_ptr<ActivityPayViewController> form);
    static std::shared_ptr<ActivityOrder> underWay();

    kit::Value activityId() const;
    void send();
    void callAlipay(const AddOrderInfo& order);
    void callWeChatPay(const AddWXOrderInfo& order);
    void alipayResult(const kit::Value& resultDic);
    // The payment is made: it acts at once, whatever the user answers the dialog that tells it.
    void paid();
    void end();

    Request request_;
    std::weak_ptr<ActivityPayViewController> form_;
    std::shared_ptr<UseUrlConnect> connect_;
    // The payment went to WeChat, whose answer comes back through the frame.
    bool waitsForWeChat_ = false;
};
