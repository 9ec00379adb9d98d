#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kit/foundation/Timer.h"
#include "net/InFlightRequests.h"
#include "net/ReplyContext.h"

class HttpTransfer;

// The life every request shares, whatever its transport: from its start it is among the requests
// logout ends (InFlightRequests) unless it belongs to no user, it fails on its own time-out on the
// run loop's clock, and its transfer is cancelled when it ends. Main thread only.
class RequestFlight {
  public:
    RequestFlight() = default;
    RequestFlight(const RequestFlight&) = delete;
    RequestFlight& operator=(const RequestFlight&) = delete;
    ~RequestFlight() { end(); }

    // `cancelled` when logout ends the request, `timedOut` after `seconds` without an end; neither
    // is called after end().
    void begin(double seconds, std::function<void()> cancelled, std::function<void()> timedOut);
    // The same for a request sent in that context: one that belongs to no user outlives a logout,
    // and the context's cover shows until the flight ends.
    void begin(double seconds, const ReplyContext& context, std::function<void()> cancelled,
               std::function<void()> timedOut);
    // The transfer carrying the request. Held weakly: the transfer's completion may own the
    // transport that owns this.
    void carry(const std::shared_ptr<HttpTransfer>& transfer) { transfer_ = transfer; }
    bool inFlight() const { return inFlight_; }
    // Out of InFlightRequests, no time-out, the transfer cancelled, the cover let go.
    void end();

  private:
    bool inFlight_ = false;
    // Among the requests logout ends, unless the request belongs to no user.
    std::optional<InFlightRequests::Ticket> ticket_;
    std::shared_ptr<kit::Timer> timeout_;
    std::weak_ptr<HttpTransfer> transfer_;
    std::shared_ptr<const void> cover_;
};
