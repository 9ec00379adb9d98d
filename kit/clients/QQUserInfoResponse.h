#pragma once

#include "kit/foundation/Value.h"

namespace kit {

// The answer to a user-information request: return code 0 and the profile as a dictionary.
struct QQUserInfoResponse {
    int retCode = 0;
    kit::Value jsonResponse;
};

}  // namespace kit
