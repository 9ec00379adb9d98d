#pragma once

#include "kit/foundation/Fields.h"

// A post, a reply, a floor answer or a supporter, all text as the server sends it. The post list
// hands the post screen the record itself, so support and reply counts changed there show in the
// list when it redraws.
struct ZQNoteInfo {
    KIT_FIELDS(ZQNoteInfo, rt, userHead, supportCount, postId, text, userName, pics, commentCount, isSupport,
               regTime, widths, commentId, userId, content, heights, floor, comment0, comment1, comment2,
               comment3, comment4)
};
