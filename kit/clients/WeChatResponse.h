#pragma once

#include <string>

namespace kit {

// What the WeChat application answers to one request, read from the URL it opens.
struct WeChatResponse {
    enum class Kind { Auth, Message, Pay };
    static constexpr int errCodeSuccess = 0;
    static constexpr int errCodeUserCancel = -2;
    static constexpr int errCodeAuthDenied = -4;

    Kind kind = Kind::Message;
    int errCode = errCodeSuccess;
    std::string code;      // the OAuth code of an auth response
    std::string state;     // the state of the auth request, handed back unchanged
    std::string prepayId;  // the prepay id a pay response names; empty when it names none
};

}  // namespace kit
