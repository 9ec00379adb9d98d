#pragma once

#include "kit/foundation/Fields.h"

// One circle type as `getSocTypeList` lists it; `countSocs` is its number of circles.
struct ZQAGuildType {
    KIT_FIELDS(ZQAGuildType, socTypeId, regTime, socTypeSort, countSocs, socTypeState, socTypeName, rt)
};
