#pragma once

#include <string>

namespace kit {

// Asks the WeChat application for an OAuth code; the state comes back unchanged with it.
struct WeChatAuthRequest {
    std::string scope;
    std::string state;
};

}  // namespace kit
