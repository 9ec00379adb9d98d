#pragma once

#include "kit/foundation/Fields.h"

// The logged-in user. `rt` comes only from a login reply and is never stored.
struct UserInfo {
    KIT_FIELDS(UserInfo, rt, userId, userName, userPhone, bgPic, userHead, sign, realName)
};
