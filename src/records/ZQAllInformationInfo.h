#pragma once

#include "kit/foundation/Fields.h"

// A person's home record: run totals and social counts.
struct ZQAllInformationInfo {
    KIT_FIELDS(ZQAllInformationInfo, RunDistance, RunTime, RunCalorie, userHead, userName, userSign, bgPic,
               rt, fanscount, followcount, isfollow, isfriend, userId)
};
