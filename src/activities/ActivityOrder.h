#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// An activity has one order under way at a time, with the server or its payment waiting, so that
// one sign-up is not paid twice; orders of different activities go side by side. Once the user is
// back without an answer (the application came to the front, or the form was opened again) the
// payment no longer holds its activity, but its late answer still counts for its order. Alipay's
// "being processed" holds the activity, whatever the user does meanwhile, until Alipay's final
// answer or logout. A paid order stays kept until logout: its activity is joined (JoinedActivity)
// and no other order of it reaches a payment application. An
// answer naming its payment (Alipay's out_trade_no, WeChat Pay's prepay id) goes to that order, one
// naming none to the order whose payment went to that channel last (PaymentsWaiting). Logout ends
// it with the user's requests; a payment answered after that acts on nothing.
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

    // Sends the order, unless one of its activity is under way (the form shows which: showOrder).
    static void place(Request request, std::weak_ptr<ActivityPayViewController> form);
    // A form opened for an activity hears of its orders from now on: the user is back from any
    // payment of it still waiting.
    static void attach(const std::shared_ptr<ActivityPayViewController>& form);
    // An order of the activity is with the server, or its payment waits.
    static bool holds(const kit::Value& activityId);
    static bool isWithServer(const kit::Value& activityId);
    // An order of the activity was paid since the user logged in.
    static bool isPaid(const kit::Value& activityId);
    static std::vector<std::shared_ptr<ActivityInfo>> paidActivities();

    const Request& request() const { return request_; }
    bool isAlipay() const { return request_.channel == Channel::alipay; }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    enum class Stage { withServer, paying, userIsBack, processing, paid };

    ActivityOrder(Request request, std::weak_ptr<ActivityPayViewController> form);
    static std::shared_ptr<ActivityOrder> findFor(const kit::Value& activityId,
                                                  const std::function<bool(Stage)>& inStage);
    // Every Alipay answer: the library's completion of each payment.
    static void alipayAnswered(const kit::Value& resultDic);

    kit::Value activityId() const;
    void send();
    // Hands the accepted order to its payment service; false when it reaches none.
    bool callAlipay(const AddOrderInfo& order);
    bool callWeChatPay(const AddWXOrderInfo& order);
    void waitForPayment();
    void awaitAlipay();
    void tell(std::int64_t rt) const;
    // The order was taken for WeChat Pay, which is no longer there to pay it.
    void tellWeChatGone() const;
    void alipayResult(const kit::Value& resultDic);
    void weChatAnswered(int errCode);
    void userCameBack();
    // The payment is made: it acts at once, whatever the user answers the dialog that tells it.
    void paid();
    void end();
    void showOnForm() const;

    Request request_;
    std::weak_ptr<ActivityPayViewController> form_;
    std::shared_ptr<UseUrlConnect> connect_;
    // The server's trade number of the order once it went to Alipay.
    std::string alipayTradeNo_;
    Stage stage_ = Stage::withServer;
};
