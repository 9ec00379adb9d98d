#include "activities/ActivityOrder.h"

#include <functional>
#include <memory>

#include "activities/ActivityMessage.h"
#include "activities/ActivityPayViewController.h"
#include "activities/AlipayOrderString.h"
#include "activities/WeChatPaySigner.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "ui/FrameHandles.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr const char* weChatPaidNotification = "notificationWxPaySucceed";

// The order under way belongs to the running application: a relaunch, which makes a new key
// window, leaves none.
struct UnderWay {
    std::weak_ptr<kit::Window> window;
    std::shared_ptr<ActivityOrder> order;
};

UnderWay& underWaySlot() {
    static UnderWay slot;
    return slot;
}

}  // namespace

ActivityOrder::ActivityOrder(Request request, std::weak_ptr<ActivityPayViewController> form)
    : request_(std::move(request)), form_(std::move(form)) {}

ActivityOrder::~ActivityOrder() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<ActivityOrder> ActivityOrder::underWay() {
    UnderWay& slot = underWaySlot();
    if (slot.window.lock() != kit::Application::shared().keyWindow()) {
        slot = {};
    }
    return slot.order;
}

void ActivityOrder::place(Request request, std::weak_ptr<ActivityPayViewController> form) {
    std::shared_ptr<ActivityOrder> order(new ActivityOrder(std::move(request), std::move(form)));
    // The order replaced goes, and its answer with it; a payment already handed to Alipay keeps
    // that order until Alipay answers, and is reported then.
    underWaySlot() = {kit::Application::shared().keyWindow(), order};
    order->send();
}

bool ActivityOrder::isPaidFor(const kit::Notification& paid, const kit::Value& activityId) {
    if (activityId.isEmptyText()) {
        return false;
    }
    if (!paid.object.isNil()) {
        return paid.object == activityId;
    }
    // WeChat's hand-back names no activity: it answers the order under way.
    const auto order = underWay();
    return order && order->request_.activity && order->request_.activity->acitivityId == activityId;
}

void ActivityOrder::send() {
    const OrderOptionInfo& form = request_.form;
    XmlCommand command(isAlipay() ? alipayOpType : weChatOpType);
    command.field("idCardNumber", form.idNumber)
        .field("couponCode", form.code)
        .field("activityId", request_.activity ? request_.activity->acitivityId : kit::Value())
        .field("userId", request_.userId)
        .field("phone", form.phone)
        .field("realName", form.name)
        .field("linkManName", form.emergencyName)
        .field("linkManPhone", form.emergencyPhone);
    connect_ = UseUrlConnect::initConnecWithRequestXml(command.text(), std::nullopt, weak_from_this(),
                                                       isAlipay() ? alipayOpType : weChatOpType,
                                                       ReplyContext::of(*this));
    connect_->connect();
}

void ActivityOrder::NetWorkFinished(const kit::Value& result, const std::string&) {
    connect_.reset();
    AddOrderInfo alipayOrder;
    AddWXOrderInfo weChatOrder;
    std::int64_t rt = 0;
    if (isAlipay()) {
        ZQObjectReflectToCategory::getObjectData(alipayOrder, result);
        rt = ReplyCode::of(alipayOrder.rt);
    } else {
        ZQObjectReflectToCategory::getObjectData(weChatOrder, result);
        rt = ReplyCode::of(weChatOrder.rt);
    }
    auto form = form_.lock();
    if (form) {
        form->orderAnswered(*this, rt);
    } else if (rt != 0) {
        kit::Log::line("Order refused after its form closed: nothing to show it on");
    }
    if (rt != 0) {
        return;
    }
    // The user asked to pay: an order placed is paid even when its form has gone meanwhile.
    if (isAlipay()) {
        callAlipay(alipayOrder);
    } else {
        callWeChatPay(weChatOrder);
    }
}

void ActivityOrder::NetWorkTimeoutWithConnectId(const std::string&) {
    connect_.reset();
    if (auto form = form_.lock()) {
        form->orderFailed();
    }
}

void ActivityOrder::callAlipay(const AddOrderInfo& order) {
    // Without the server's trade number the payment could never be matched to the order.
    if (order.outTradeSn.isEmptyText()) {
        kit::Log::line("Alipay not called: the order reply names no outTradeSn");
        ZQShowMessage::showMessage("订单支付失败");
        return;
    }
    const AlipayOrderString::Merchant merchant = AlipayOrderString::merchantFromSettings();
    if (!AlipayOrderString::isComplete(merchant)) {
        kit::AlertView::make(UserTexts::alertTitle, "缺少partner或者seller或者私钥。", {}, UserTexts::confirm)
            ->show();
        return;
    }
    const ActivityInfo* activity = request_.activity.get();
    const std::string orderString = AlipayOrderString::orderString(
        merchant, order.outTradeSn.text(),
        !activity || activity->acitivity.isNil() ? std::nullopt
                                                 : std::optional<std::string>(activity->acitivity.text()),
        request_.total);
    const auto signedOrder = AlipayOrderString::signedOrder(merchant, orderString);
    if (!signedOrder) {
        kit::Log::line("Alipay order not signed: the merchant key could not be used");
        return;
    }
    // The library holds its completion until Alipay answers, and with it this order.
    kit::AlipayClient::shared().payOrder(
        *signedOrder, alipayScheme,
        [order = shared_from_this()](const kit::Value& resultDic) { order->alipayResult(resultDic); });
}

void ActivityOrder::alipayResult(const kit::Value& resultDic) {
    const std::string status = resultDic["resultStatus"].text();
    if (status == "9000") {
        reportPaid(true);
    } else if (status == "6001") {
        ZQShowMessage::showMessage("取消支付");
    } else if (status == "4000") {
        ZQShowMessage::showMessage("订单支付失败");
    }
}

void ActivityOrder::callWeChatPay(const AddWXOrderInfo& order) {
    if (order.prepayId.isNil()) {
        return;
    }
    if (!kit::WeChatClient::shared().sendReq(
            WeChatPaySigner::payRequest(order.prepayId.text(), kit::RunLoop::main().now()))) {
        return;
    }
    FrameHandles::current().weChatPayWaiting = true;
    // WeChat's answer comes back through the application delegate, for the order under way.
    kit::NotificationCenter::defaultCenter().addObserver(shared_from_this(), weChatPaidNotification,
                                                         [this](const kit::Notification&) { weChatPaid(); });
}

void ActivityOrder::weChatPaid() {
    kit::NotificationCenter::defaultCenter().removeObserver(this, weChatPaidNotification);
    if (underWay().get() != this) {
        kit::Log::line("WeChat Pay answer left: it is not for the order under way");
        return;
    }
    // "paySucceed", posted just before, has closed the activity page's join button.
    reportPaid(false);
}

void ActivityOrder::reportPaid(bool announce) {
    std::function<void()> announcing;
    if (announce) {
        announcing = [activityId = request_.activity ? request_.activity->acitivityId : kit::Value()] {
            kit::NotificationCenter::defaultCenter().postNotificationName(paidNotification, activityId);
        };
    }
    auto form = form_.lock();
    if (form && form->navigationController()) {
        form->paymentMade(std::move(announcing));
        return;
    }
    if (announcing) {
        announcing();
    }
    ActivityMessage::show(kit::Application::shared().keyWindow(), "恭喜", UserTexts::signUpSucceeded);
}
