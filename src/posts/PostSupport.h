#pragma once

#include <memory>

#include "kit/foundation/Value.h"
#include "net/ZQUrlRequest.h"
#include "posts/ZQNoteInfo.h"
#include "records/ZQRtInfo.h"

// Toggling a post's support, from the post list or the post screen: removal when it is supported,
// else addition. A support the server took is told to every screen showing the post (RecordNews),
// also after the sender left; a refused toggle is silent.
class PostSupport {
  public:
    void toggle(const ZQNoteInfo& post, const kit::Value& userId);

  private:
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> request_;
};
