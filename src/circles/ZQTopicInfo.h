#pragma once

#include "kit/foundation/Fields.h"

// One picture of the topic banner; `topicId` names the circle it leads to.
struct ZQTopicInfo {
    KIT_FIELDS(ZQTopicInfo, rt, isAttention, state, topicId, browseCount, topicName, bannerPic, authorHead,
               authorName, authorId, topicDesc, postCount, regTime, attentionCount)
};
