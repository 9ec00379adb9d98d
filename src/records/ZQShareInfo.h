#pragma once

#include "kit/foundation/Fields.h"

// What a share sends; filled by hand or from the server's share reply.
struct ZQShareInfo {
    KIT_FIELDS(ZQShareInfo, shareDetail, shareTitle, picUrl, url, rt, desc, pic, title)
};
