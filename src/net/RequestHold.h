#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "net/PendingWrites.h"
#include "net/ReplyContext.h"

// What a request keeps while it is in flight, by its context: a write keeps its owner and its
// delegate alive, so its answer is handled even after its screen left, and marks the field or
// record it writes as being written. A read keeps nothing.
class RequestHold {
  public:
    // Nothing, with a log line naming `request`, when the context writes a field or record that
    // is being written already: the request must not be sent.
    static std::optional<RequestHold> take(const ReplyContext& context, std::shared_ptr<const void> delegate,
                                           std::string_view request);

    // The request ended: its field may be written again, though its owner is still kept while its
    // answer is handled.
    void ended() { written_.reset(); }

  private:
    RequestHold() = default;

    std::shared_ptr<const void> owner_;
    std::shared_ptr<const void> delegate_;
    std::unique_ptr<PendingWrites::Hold> written_;
};
