#pragma once

#include "kit/foundation/Fields.h"

// Who the user is at WeChat or QQ; every field is absent in a fresh record.
struct ZQThirdInfo {
    KIT_FIELDS(ZQThirdInfo, userName, userHead, userSex, userOpenId)
};
