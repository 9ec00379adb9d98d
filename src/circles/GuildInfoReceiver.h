#pragma once

#include <memory>

#include "records/ZQGuildInfo.h"

// A screen opened for one circle with its whole record: the circle home and its member and
// join-request lists. The record is shared: changes made there are seen by the opener.
class GuildInfoReceiver {
  public:
    virtual ~GuildInfoReceiver() = default;
    virtual void setPassInfo(std::shared_ptr<ZQGuildInfo> info) = 0;
};
