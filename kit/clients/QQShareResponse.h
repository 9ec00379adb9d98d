#pragma once

#include <string>

namespace kit {

// QQ's answer to a share; result "0" means shared.
struct QQShareResponse {
    std::string result;
};

}  // namespace kit
