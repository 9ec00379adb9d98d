#pragma once

#include "kit/foundation/Fields.h"

// One circle. Shared, not copied: a list hands the very record it holds to the circle home, and
// the circle screens change fields of it in place (`state` after joining, `desc` after an edit).
// `state` present means the current user belongs to the circle; only its presence counts.
struct ZQGuildInfo {
    KIT_FIELDS(ZQGuildInfo, cityCode, cityName, firstName, countUser, regUserId, socId, socName, socLogo,
               desc, pic, rt, state, backLogo, countActivity, socTypeId, socTypeName)
};
