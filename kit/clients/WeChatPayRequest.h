#pragma once

#include <cstdint>
#include <string>

namespace kit {

// A WeChat Pay request as the merchant signed it.
struct WeChatPayRequest {
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string package;
    std::string sign;
    std::string openID;
};

}  // namespace kit
