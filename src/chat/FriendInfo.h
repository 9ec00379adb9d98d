#pragma once

#include "kit/foundation/Fields.h"

// A person of the chat screens: a conversation, a friend, a friend request, a search or
// address-book match, or the partner of a friend chat. Filled field by field from the replies.
struct FriendInfo {
    KIT_FIELDS(FriendInfo, c_userId, c_userName, c_userHead, c_message, c_regTime, c_isRead, c_userSex,
               c_userSign, c_State, c_userLevel, c_userAge, c_userBirthday, c_userConstellation,
               c_userEmotion, c_commentId, c_photoUrl, c_photoWallId, c_messageId, c_funsCount, c_followCount,
               c_userFigure, c_isFollow, c_Select)
};
