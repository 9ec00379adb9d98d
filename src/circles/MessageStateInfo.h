#pragma once

#include "kit/foundation/Fields.h"

// The red-point flags of `getAllRedPoint`. No `rt`: the reply is only these flags, and a field the
// reply leaves out keeps what an earlier reply put there.
struct MessageStateInfo {
    KIT_FIELDS(MessageStateInfo, hasFriendVerify, hasNewMsg, hasNewFriend, hasDailyMission, hasRegionMission,
               hasDailyAch, hasRegionAch, hasCommentNote, hasSuppertNote, hasSysNote, hasVerifySoc,
               hasNewCoupon, hasFollowsNote, hasAddSoc)
};
