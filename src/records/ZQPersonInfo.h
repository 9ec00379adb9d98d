#pragma once

#include "kit/foundation/Fields.h"

// A person in a member, applicant or supporter list, or one chat message.
struct ZQPersonInfo {
    KIT_FIELDS(ZQPersonInfo, rt, userId, userName, userHead, userMsg, userLogo, sendTime, sendtime, userSign,
               msg, userSex, state, userLevel, userAge, userBirthday, constellation, loveState, funsCount,
               followCount, userFigure, isFollow, comments, type)
};
