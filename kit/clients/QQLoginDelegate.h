#pragma once

#include "kit/clients/QQUserInfoResponse.h"

namespace kit {

// The callbacks of a QQ login object; each does nothing unless overridden.
class QQLoginDelegate {
  public:
    virtual ~QQLoginDelegate() = default;
    virtual void loginFinished() {}
    virtual void loginNotFinished(bool /*cancelled*/) {}
    virtual void noNetwork() {}
    virtual void userInfoReceived(const QQUserInfoResponse& /*response*/) {}
};

}  // namespace kit
