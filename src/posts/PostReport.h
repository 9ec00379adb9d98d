#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQRtInfo.h"

// Reporting a post (`addPostReport`) or a reply (`addCommentReport`) and telling the user how the
// server took it.
class PostReport {
  public:
    void send(const kit::Value& postId, const kit::Value& userId);
    void sendOfReply(const kit::Value& commentId, const kit::Value& userId);

  private:
    using Message = std::string (*)(std::int64_t rt);

    void sendCommand(const std::string& command, const char* connectId, const std::string& written,
                     Message message);

    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> request_;
};
