#pragma once

#include "kit/foundation/Fields.h"

// The result of the profile commands.
struct MineRt {
    KIT_FIELDS(MineRt, rt)
};
