#pragma once

#include "kit/foundation/Fields.h"

// One row of a fans or follows list. `state` "0" means the current user does not follow the
// person; any other value means it does.
struct ZQFansInfo {
    KIT_FIELDS(ZQFansInfo, count, userId, userName, userSign, userHead, state)
};
