#pragma once

#include <string>

#include "kit/foundation/Value.h"

namespace kit {

// One posted notification as its observers receive it.
struct Notification {
    std::string name;
    Value object;
    Value userInfo;
};

}  // namespace kit
