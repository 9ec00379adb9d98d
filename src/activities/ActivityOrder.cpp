#include "activities/ActivityOrder.h"

#include <cstdint>
#include <memory>

#include "activities/ActivityMessage.h"
#include "activities/ActivityPayViewController.h"
#include "activities/AlipayOrderString.h"
#include "activities/KeptWrites.h"
#include "activities/WeChatPaySigner.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/AlertView.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "ui/DialogView.h"
#include "ui/FrameHandles.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr const char* weChatPaidNotification = "notificationWxPaySucceed";

}  // namespace

ActivityOrder::ActivityOrder(Request request, std::weak_ptr<ActivityPayViewController> form)
    : request_(std::move(request)), form_(std::move(form)) {}

ActivityOrder::~ActivityOrder() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // Ended while WeChat still had the payment (at logout): its answer is no longer ours.
    if (waitsForWeChat_) {
        FrameHandles::current().weChatPayWaiting = false;
    }
}

std::shared_ptr<ActivityOrder> ActivityOrder::underWay() {
    auto order = KeptWrites<ActivityOrder>::find([](const ActivityOrder&) { return true; });
    // The frame stops waiting at any answer of WeChat but announces only a success: a payment
    // that WeChat answered unpaid ends here.
    if (order && order->waitsForWeChat_ && !FrameHandles::current().weChatPayWaiting) {
        order->end();
        return nullptr;
    }
    return order;
}

bool ActivityOrder::place(Request request, std::weak_ptr<ActivityPayViewController> form) {
    if (underWay()) {
        kit::Log::line("Order not placed: another one is under way");
        return false;
    }
    std::shared_ptr<ActivityOrder> order(new ActivityOrder(std::move(request), std::move(form)));
    KeptWrites<ActivityOrder>::keep(order);
    order->send();
    return true;
}

void ActivityOrder::attach(const std::shared_ptr<ActivityPayViewController>& form) {
    auto order = underWay();
    if (!order || !form->activityInfo || form->activityInfo->acitivityId != order->activityId()) {
        return;
    }
    order->form_ = form;
    if (order->connect_) {
        form->orderUnderWay();
    }
}

kit::Value ActivityOrder::activityId() const {
    return request_.activity ? request_.activity->acitivityId : kit::Value();
}

void ActivityOrder::end() {
    KeptWrites<ActivityOrder>::end(*this);
}

void ActivityOrder::send() {
    const OrderOptionInfo& form = request_.form;
    XmlCommand command(isAlipay() ? alipayOpType : weChatOpType);
    command.field("idCardNumber", form.idNumber)
        .field("couponCode", form.code)
        .field("activityId", activityId())
        .field("userId", request_.userId)
        .field("phone", form.phone)
        .field("realName", form.name)
        .field("linkManName", form.emergencyName)
        .field("linkManPhone", form.emergencyPhone);
    connect_ = UseUrlConnect::initConnecWithRequestXml(command.text(), std::nullopt, weak_from_this(),
                                                       isAlipay() ? alipayOpType : weChatOpType,
                                                       ReplyContext::writeBy(*this, "activityOrder"));
    connect_->connect();
}

void ActivityOrder::NetWorkFinished(const kit::Value& result, const std::string&) {
    connect_.reset();
    AddOrderInfo alipayOrder;
    AddWXOrderInfo weChatOrder;
    std::int64_t rt = 0;
    if (isAlipay()) {
        ZQObjectReflectToCategory::getObjectData(alipayOrder, result);
        rt = ReplyCode::ofSilentScreen(alipayOrder.rt);
    } else {
        ZQObjectReflectToCategory::getObjectData(weChatOrder, result);
        rt = ReplyCode::ofSilentScreen(weChatOrder.rt);
    }
    if (auto form = form_.lock()) {
        form->orderAnswered(*this, rt);
    } else if (rt != 0) {
        kit::Log::line("Order refused after its form closed: nothing to show it on");
    }
    if (rt != 0) {
        end();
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
    end();
}

void ActivityOrder::callAlipay(const AddOrderInfo& order) {
    // Without the server's trade number the payment could never be matched to the order.
    if (order.outTradeSn.isEmptyText()) {
        kit::Log::line("Alipay not called: the order reply names no outTradeSn");
        ZQShowMessage::showMessage("订单支付失败");
        end();
        return;
    }
    const AlipayOrderString::Merchant merchant = AlipayOrderString::merchantFromSettings();
    if (!AlipayOrderString::isComplete(merchant)) {
        kit::AlertView::make(UserTexts::alertTitle, "缺少partner或者seller或者私钥。", {}, UserTexts::confirm)
            ->show();
        end();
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
        end();
        return;
    }
    // The library keeps its completion until Alipay answers, even past the order's end.
    kit::AlipayClient::shared().payOrder(
        *signedOrder, alipayScheme, [order = weak_from_this()](const kit::Value& resultDic) {
            if (auto paying = order.lock()) {
                paying->alipayResult(resultDic);
            } else {
                kit::Log::line("Alipay answered a payment whose order was ended: it acts on nothing");
            }
        });
}

void ActivityOrder::alipayResult(const kit::Value& resultDic) {
    const std::string status = resultDic["resultStatus"].text();
    if (status == "9000") {
        paid();
        return;
    }
    if (status == "6001") {
        ZQShowMessage::showMessage("取消支付");
    } else if (status == "4000") {
        ZQShowMessage::showMessage("订单支付失败");
    }
    end();
}

void ActivityOrder::callWeChatPay(const AddWXOrderInfo& order) {
    if (order.prepayId.isNil() || !kit::WeChatClient::shared().sendReq(WeChatPaySigner::payRequest(
                                      order.prepayId.text(), kit::RunLoop::main().now()))) {
        end();
        return;
    }
    FrameHandles::current().weChatPayWaiting = true;
    waitsForWeChat_ = true;
    // WeChat's answer comes back through the frame, which announces a success.
    kit::NotificationCenter::defaultCenter().addObserver(shared_from_this(), weChatPaidNotification,
                                                         [this](const kit::Notification&) { paid(); });
}

void ActivityOrder::paid() {
    const auto self = shared_from_this();
    end();
    // What the server now knows, shown wherever the activity is.
    if (request_.activity) {
        request_.activity->state = ActivityInfo::joinedState;
    }
    DialogView::Block leaveForm;
    if (auto form = form_.lock()) {
        form->paid();
        leaveForm = kit::weakly(form, [](ActivityPayViewController& paidForm) { paidForm.leave(); });
    }
    kit::NotificationCenter::defaultCenter().postNotificationName(paidNotification, activityId());
    // The dialog only tells; its OK goes back from the form, its cancel just closes it.
    ActivityMessage::showInFront("恭喜", UserTexts::signUpSucceeded, std::move(leaveForm));
}
