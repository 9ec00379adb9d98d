#pragma once

#include <memory>

#include "kit/foundation/Value.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQRtInfo.h"

// Reporting a post (`addPostReport`) and telling the user how the server took it.
class PostReport {
  public:
    void send(const kit::Value& postId, const kit::Value& userId);

  private:
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> request_;
};
