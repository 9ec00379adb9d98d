#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/clients/WeChatPayRequest.h"

// The WeChat Pay request for a prepayment id, signed with MD5 and the merchant's API key. The
// AppID, the merchant id and the key are settings ("wechat.appId", "wechatPay.*"); the key
// only enters the signature and is never kept, sent or logged.
class WeChatPaySigner {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The request at that time (seconds since 1970).
    static kit::WeChatPayRequest payRequest(const std::string& prepayId, double now);

    // Names in ascending order, digit runs compared by value; each non-empty value other than
    // "sign" and "key" as name=value&, then key=<apiKey>; the MD5 of that in upper-case hex.
    static std::string sign(Parameters parameters, const std::string& apiKey);
    // Upper-case hexadecimal MD5 of the text's UTF-8 bytes.
    static std::string upperMd5(const std::string& text);
    // Text order in which runs of digits compare by their numeric value.
    static bool numericLess(const std::string& left, const std::string& right);
};
