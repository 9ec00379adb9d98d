#pragma once

#include "kit/foundation/Fields.h"

// The result of a write command; callers read only rt.
struct ZQRtInfo {
    KIT_FIELDS(ZQRtInfo, rt, ooid, name, leftTime, msg, friendId, aCount)
};
