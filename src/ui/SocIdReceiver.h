#pragma once

#include "kit/foundation/Value.h"

// A screen opened for one circle: the circle home hands it the circle's `socId` while the segue
// is prepared, before the screen loads.
class SocIdReceiver {
  public:
    virtual ~SocIdReceiver() = default;
    virtual void setPassSocId(const kit::Value& socId) = 0;
};
