#pragma once

#include "kit/foundation/Fields.h"

// Reply to a command that names uploaded files.
struct VTPostInfo {
    KIT_FIELDS(VTPostInfo, rt, fileName)
};
