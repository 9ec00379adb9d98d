#include "activities/ActivityOrder.h"

#include <cstdint>
#include <memory>

#include "activities/ActivityMessage.h"
#include "activities/ActivityPayViewController.h"
#include "activities/AlipayOrderString.h"
#include "activities/JoinedActivity.h"
#include "activities/KeptWrites.h"
#include "activities/OrderReplyMessage.h"
#include "activities/WeChatPaySigner.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/clients/WeChatResponse.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/AlertView.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "share/ZQThirdLogin.h"
#include "ui/DialogView.h"
#include "ui/FrameHandles.h"
#include "ui/ZQShowMessage.h"

ActivityOrder::ActivityOrder(Request request, std::weak_ptr<ActivityPayViewController> form)
    : request_(std::move(request)), form_(std::move(form)) {}

ActivityOrder::~ActivityOrder() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // Ended while its payment still waited (at logout): its answer is no longer ours.
    FrameHandles& frame = FrameHandles::current();
    frame.weChatPaymentsWaiting.remove(this);
    frame.alipayPaymentsWaiting.remove(this);
}

std::shared_ptr<ActivityOrder> ActivityOrder::findFor(const kit::Value& activityId,
                                                      const std::function<bool(Stage)>& inStage) {
    return KeptWrites<ActivityOrder>::find([&](const ActivityOrder& order) {
        return order.activityId() == activityId && inStage(order.stage_);
    });
}

bool ActivityOrder::holds(const kit::Value& activityId) {
    return findFor(activityId, [](Stage stage) { return stage != Stage::userIsBack; }) != nullptr;
}

bool ActivityOrder::isPaid(const kit::Value& activityId) {
    return findFor(activityId, [](Stage stage) { return stage == Stage::paid; }) != nullptr;
}

std::vector<std::shared_ptr<ActivityInfo>> ActivityOrder::paidActivities() {
    std::vector<std::shared_ptr<ActivityInfo>> paid;
    KeptWrites<ActivityOrder>::forEach([&](ActivityOrder& order) {
        if (order.stage_ == Stage::paid && order.request_.activity) {
            paid.push_back(order.request_.activity);
        }
    });
    return paid;
}

bool ActivityOrder::isWithServer(const kit::Value& activityId) {
    return findFor(activityId, [](Stage stage) { return stage == Stage::withServer; }) != nullptr;
}

void ActivityOrder::place(Request request, std::weak_ptr<ActivityPayViewController> form) {
    if (!request.activity || holds(request.activity->acitivityId) ||
        JoinedActivity::isJoined(*request.activity)) {
        kit::Log::line("Order not placed: no activity, one for it is under way, or it is joined");
        return;
    }
    std::shared_ptr<ActivityOrder> order(new ActivityOrder(std::move(request), std::move(form)));
    KeptWrites<ActivityOrder>::keep(order);
    order->send();
}

void ActivityOrder::attach(const std::shared_ptr<ActivityPayViewController>& form) {
    if (!form->activityInfo) {
        return;
    }
    const kit::Value& id = form->activityInfo->acitivityId;
    KeptWrites<ActivityOrder>::forEach([&](ActivityOrder& order) {
        if (order.activityId() == id) {
            order.form_ = form;
            order.userCameBack();
        }
    });
}

kit::Value ActivityOrder::activityId() const {
    return request_.activity ? request_.activity->acitivityId : kit::Value();
}

void ActivityOrder::end() {
    const auto self = shared_from_this();
    KeptWrites<ActivityOrder>::end(*this);
    showOnForm();
}

void ActivityOrder::showOnForm() const {
    if (auto form = form_.lock()) {
        form->showOrder();
    }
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
    connect_ = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weak_from_this(), isAlipay() ? alipayOpType : weChatOpType,
        ReplyContext::writeBy(*this, "activityOrder " + activityId().text()));
    connect_->connect();
}

void ActivityOrder::NetWorkFinished(const kit::Value& result, const std::string&) {
    const auto self = shared_from_this();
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
    // WeChat was removed while the order was with the server: as at the pay button, the user is
    // asked for another way to pay.
    const bool weChatGone = rt == 0 && !isAlipay() && !ZQThirdLogin::defaultThirdLoginManager()->isWXUsable();
    // The user asked to pay: an order placed is paid even when its form has gone meanwhile, unless
    // the activity was joined meanwhile (an earlier order of it paid).
    const bool paying = rt == 0 && !weChatGone &&
                        !(request_.activity && JoinedActivity::isJoined(*request_.activity)) &&
                        (isAlipay() ? callAlipay(alipayOrder) : callWeChatPay(weChatOrder));
    if (!paying) {
        KeptWrites<ActivityOrder>::end(*this);
    }
    if (weChatGone) {
        tellWeChatGone();
        return;
    }
    tell(rt);
}

void ActivityOrder::tellWeChatGone() const {
    if (auto form = form_.lock()) {
        form->payTypeGone();
    } else {
        ZQShowMessage::showMessage(ActivityPayViewController::noPayTypeText);
    }
}

// On the form, which shows it in front; without one, over the screen in front.
void ActivityOrder::tell(std::int64_t rt) const {
    if (auto form = form_.lock()) {
        form->orderAnswered(*this, rt);
    } else if (const auto message = OrderReplyMessage::forReply(isAlipay(), rt)) {
        ZQShowMessage::showMessage(message->text);
    }
}

void ActivityOrder::NetWorkTimeoutWithConnectId(const std::string&) {
    connect_.reset();
    ZQShowMessage::showMessage(UserTexts::networkWeak);
    end();
}

void ActivityOrder::waitForPayment() {
    stage_ = Stage::paying;
    kit::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), FrameHandles::cameToFrontNotification,
        [this](const kit::Notification&) { userCameBack(); });
}

// Back in the application without an answer, the user may pay the activity again.
void ActivityOrder::userCameBack() {
    if (stage_ == Stage::paying) {
        stage_ = Stage::userIsBack;
        showOnForm();
    }
}

bool ActivityOrder::callAlipay(const AddOrderInfo& order) {
    // Without the server's trade number the payment could never be matched to the order.
    if (order.outTradeSn.isEmptyText()) {
        kit::Log::line("Alipay not called: the order reply names no outTradeSn");
        ZQShowMessage::showMessage("订单支付失败");
        return false;
    }
    const AlipayOrderString::Merchant merchant = AlipayOrderString::merchantFromSettings();
    if (!AlipayOrderString::isComplete(merchant)) {
        kit::AlertView::make(UserTexts::alertTitle, "缺少partner或者seller或者私钥。", {}, UserTexts::confirm)
            ->show();
        return false;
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
        return false;
    }
    waitForPayment();
    alipayTradeNo_ = order.outTradeSn.text();
    awaitAlipay();
    kit::AlipayClient::shared().payOrder(*signedOrder, alipayScheme, &ActivityOrder::alipayAnswered);
    return true;
}

void ActivityOrder::awaitAlipay() {
    FrameHandles::current().alipayPaymentsWaiting.add(
        this, alipayTradeNo_, kit::weakly(this, [](ActivityOrder& paying, const kit::Value& resultDic) {
            paying.alipayResult(resultDic);
        }));
}

// Every Alipay answer, for the order it names or, naming none, the one that went to Alipay last.
void ActivityOrder::alipayAnswered(const kit::Value& resultDic) {
    const std::string tradeNo = kit::AlipayClient::outTradeNo(resultDic["result"].text());
    if (const auto answered = FrameHandles::current().alipayPaymentsWaiting.take(tradeNo)) {
        answered(resultDic);
    } else {
        kit::Log::line("Alipay answered no order under way: it acts on nothing");
    }
}

void ActivityOrder::alipayResult(const kit::Value& resultDic) {
    const std::string status = resultDic["resultStatus"].text();
    if (status == "9000") {
        paid();
        return;
    }
    // Being processed: Alipay's final answer is still to come and counts; meanwhile no other order
    // of the activity goes to a payment application, so that it is not paid twice.
    if (status == "8000") {
        awaitAlipay();
        stage_ = Stage::processing;
        showOnForm();
        return;
    }
    if (status == "6001") {
        ZQShowMessage::showMessage("取消支付");
    } else if (status == "4000") {
        ZQShowMessage::showMessage("订单支付失败");
    }
    end();
}

bool ActivityOrder::callWeChatPay(const AddWXOrderInfo& order) {
    if (order.prepayId.isNil() || !kit::WeChatClient::shared().sendReq(WeChatPaySigner::payRequest(
                                      order.prepayId.text(), kit::RunLoop::main().now()))) {
        return false;
    }
    waitForPayment();
    // WeChat's answer comes back through the frame, which hands it to the payment it names.
    FrameHandles::current().weChatPaymentsWaiting.add(
        this, order.prepayId.text(),
        kit::weakly(this, [](ActivityOrder& paying, int errCode) { paying.weChatAnswered(errCode); }));
    return true;
}

void ActivityOrder::weChatAnswered(int errCode) {
    if (errCode == kit::WeChatResponse::errCodeSuccess) {
        paid();
    } else {
        end();
    }
}

void ActivityOrder::paid() {
    // Kept until logout: no other order of the activity is paid meanwhile.
    stage_ = Stage::paid;
    showOnForm();
    DialogView::Block leaveForm;
    if (auto form = form_.lock()) {
        form->paid();
        leaveForm = kit::weakly(form, [](ActivityPayViewController& paidForm) { paidForm.leave(); });
    }
    kit::NotificationCenter::defaultCenter().postNotificationName(paidNotification, activityId());
    // The dialog only tells; its OK goes back from the form of this order's activity, its cancel
    // just closes it.
    ActivityMessage::showInFront("恭喜", UserTexts::signUpSucceeded, std::move(leaveForm));
}
