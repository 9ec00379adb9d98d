#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "runs/SportShareSender.h"

// What the run details and the diary keep while they share: the service chosen, the command
// asking the server for the share record, and the record it answered.
class RunShareRequest {
  public:
    // Sends the command for the chosen service; an earlier one still in flight is cancelled
    // only when asked, else its answer still comes.
    void send(std::int32_t style, const std::string& command, const std::string& connectId,
              std::weak_ptr<UseUrlConnectDelegate> delegate, ReplyContext context, bool cancelEarlier);
    // Fills the share record from the reply; true when the server gave one to share.
    bool take(const kit::Value& result);

    std::int32_t shareStyle = 0;
    std::shared_ptr<UseUrlConnect> infoConnect;
    SportShareInfo shareInfo;
};
