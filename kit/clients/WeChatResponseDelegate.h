#pragma once

#include "kit/clients/WeChatResponse.h"

namespace kit {

// Receives the one response a WeChat hand-back URL carries.
class WeChatResponseDelegate {
  public:
    virtual ~WeChatResponseDelegate() = default;
    virtual void onResp(const WeChatResponse& response) = 0;
};

}  // namespace kit
