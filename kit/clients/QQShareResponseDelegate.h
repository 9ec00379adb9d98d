#pragma once

#include "kit/clients/QQShareResponse.h"

namespace kit {

// Receives the answer a QQ share hand-back URL carries.
class QQShareResponseDelegate {
  public:
    virtual ~QQShareResponseDelegate() = default;
    virtual void onResp(const QQShareResponse& response) = 0;
};

}  // namespace kit
