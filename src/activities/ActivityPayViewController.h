#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "activities/ActivityInfo.h"
#include "activities/ActivityOrder.h"
#include "activities/OrderOptionInfo.h"
#include "activities/SetSlefInfoViewControllerDelegate.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "records/UserInfo.h"
#include "ui/ZQShowMessage.h"

class JoinSetTableViewCell;

// The paid sign-up form: the participant's fields, an optional coupon, the total and the
// payment channel. Paying places an order (ActivityOrder) on the server, which prices it, and
// pays it through Alipay or WeChat Pay; the order reports back here while the form is there. The
// pay button takes no taps while an order of the activity is under way, and none once it is joined
// (JoinedActivity); a form opened for a joined activity says so.
class ActivityPayViewController : public kit::ViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public SetSlefInfoViewControllerDelegate {
  public:
    enum PayType : std::int64_t { noPayType = 0, weChatPayType = 1, alipayType = 2 };
    static constexpr const char* noPayTypeText = "请选择支付方式";

    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doBack();
    void doBtnPay();
    // What the orders of this form's activity report.
    void showOrder();
    void orderAnswered(const ActivityOrder& order, std::int64_t rt);
    void paid();
    // The chosen payment application is gone: the choice is cleared and another asked for.
    void payTypeGone();
    // Takes the form, with its field screens, out of its stack.
    void leave();

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) override { return 60; }
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    void checkCoupon(const std::string& code, const CouponInfo& coupon, float value) override;
    void setSelfInfoDidFinishedWithText(const std::string& text, std::int64_t option) override;

    std::shared_ptr<ActivityInfo> activityInfo;
    kit::TableView* tableView = nullptr;
    kit::Label* lbPrice = nullptr;
    kit::Label* lbCouponPrice = nullptr;
    kit::Label* lbTotalPrice = nullptr;
    kit::Button* btnPay = nullptr;
    std::shared_ptr<OrderOptionInfo> orderOptionInfo;
    std::string Id2;
    std::string couponName;
    double totalPrice = 0;
    std::int64_t payType = noPayType;
    std::int64_t payOption = 0;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQShowMessage> showLoad;

  private:
    void showActivityRow(JoinSetTableViewCell& cell, int row) const;
    void showFieldRow(JoinSetTableViewCell& cell, int row) const;
    std::shared_ptr<kit::TableViewCell> payTypeCell(kit::TableView& table, int row) const;
    OrderOptionInfo& formRecord();
    void storeField(const std::string& text, std::int64_t option);
    void showTotal(double total);
    void dropCoupon();
    bool isCanPay();
    bool isJoined() const;
    void placeOrder(ActivityOrder::Channel channel);
};
