#pragma once

#include "kit/foundation/Fields.h"

// The server's answer to an Alipay order: its trade number and the amount it computed.
struct AddOrderInfo {
    KIT_FIELDS(AddOrderInfo, rt, outTradeSn, actuallyPaid)
};
