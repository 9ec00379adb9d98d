#pragma once

#include "kit/foundation/Fields.h"

// The result of a free sign-up.
struct VTActivityRtInfo {
    KIT_FIELDS(VTActivityRtInfo, rt)
};
