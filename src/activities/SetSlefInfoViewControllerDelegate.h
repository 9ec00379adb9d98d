#pragma once

#include <cstdint>
#include <string>

#include "activities/CouponInfo.h"

// Where the field screen hands what the user entered; both are optional.
class SetSlefInfoViewControllerDelegate {
  public:
    virtual ~SetSlefInfoViewControllerDelegate() = default;
    // A coupon code the server accepted, with its reply and its value in yuan.
    virtual void checkCoupon(const std::string& code, const CouponInfo& coupon, float value) {
        (void)code;
        (void)coupon;
        (void)value;
    }
    virtual void setSelfInfoDidFinishedWithText(const std::string& text, std::int64_t payOption) {
        (void)text;
        (void)payOption;
    }
};
