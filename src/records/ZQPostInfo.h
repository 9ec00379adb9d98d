#pragma once

#include "kit/foundation/Fields.h"

// Reply to a picture upload: the stored files' names, joined by "," in upload order.
struct ZQPostInfo {
    KIT_FIELDS(ZQPostInfo, rt, fileNames)
};
