#pragma once

#include "kit/foundation/Fields.h"

// The server's answer to a WeChat Pay order, with the prepayment id it obtained from WeChat.
struct AddWXOrderInfo {
    KIT_FIELDS(AddWXOrderInfo, rt, outTradeSn, actuallyPaid, prepayId)
};
