#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "activities/ActivityInfo.h"
#include "activities/SetSlefInfoViewControllerDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"

// Entry of one field of the sign-up form, named by its option number. A coupon code is first
// checked with the server; the other fields go back to the delegate as typed.
class SetSlefInfoViewController : public kit::ViewController,
                                  public kit::TextFieldDelegate,
                                  public UseUrlConnectDelegate {
  public:
    static constexpr const char* connectId = "checkCoupon";
    static constexpr std::size_t idNumberLength = 18;

    void loadView() override;
    void viewDidLoad() override;

    void save();
    void goBack();
    void checkCoupon();

    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& replacement) override;
    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    std::int64_t payOption = 0;
    std::shared_ptr<ActivityInfo> activityInfo;
    std::weak_ptr<SetSlefInfoViewControllerDelegate> delegate;
    kit::Label* tit = nullptr;
    kit::Label* massage = nullptr;
    kit::TextField* text = nullptr;
    kit::Button* btn = nullptr;
    std::shared_ptr<UseUrlConnect> couponConnect;
    // The code the running check was sent for: edits made while it runs are not what was checked.
    std::string checkedCode;
    std::shared_ptr<UserInfo> userInfo;

  private:
    // The longest text the field takes for this option; 0 for no limit.
    std::size_t typingLimit() const;
    void pop();

    RequestLane couponChecks_;
};
