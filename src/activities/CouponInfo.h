#pragma once

#include "kit/foundation/Fields.h"

// The reply of a coupon check: its value in yuan and the text the form shows for it.
struct CouponInfo {
    KIT_FIELDS(CouponInfo, rt, couponValue, couponDesc)
};
