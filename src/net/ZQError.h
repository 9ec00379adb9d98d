#pragma once

#include <string>
#include "net/UserTexts.h"

// The error object handed to request blocks: a domain text and a code (0 success).
struct ZQError {
    std::string domain;
    int code = 0;

    static ZQError success() { return {"连接成功", 0}; }
    static ZQError connectionFailure() { return {UserTexts::serverUnreachable, 1}; }
};
