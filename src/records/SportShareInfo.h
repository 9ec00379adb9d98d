#pragma once

#include "kit/foundation/Fields.h"

// What a share of a run or of a diary week shows, as the server sends it.
struct SportShareInfo {
    KIT_FIELDS(SportShareInfo, rt, pic, title, url, desc)
};
