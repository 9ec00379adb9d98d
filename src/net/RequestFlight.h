#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kit/foundation/Timer.h"
#include "net/InFlightRequests.h"

class HttpTransfer;

// The life every request shares, whatever its transport: from its start it is among the requests
// logout ends (InFlightRequests), it fails on its own time-out on the run loop's clock, and its
// transfer is cancelled when it ends. Main thread only.
class RequestFlight {
  public:
    RequestFlight() = default;
    RequestFlight(const RequestFlight&) = delete;
    RequestFlight& operator=(const RequestFlight&) = delete;
    ~RequestFlight() { end(); }

    // `cancelled` when logout ends the request, `timedOut` after `seconds` without an end; neither
    // is called after end().
    void begin(double seconds, std::function<void()> cancelled, std::function<void()> timedOut);
    // The transfer carrying the request. Held weakly: the transfer's completion may own the
    // transport that owns this.
    void carry(const std::shared_ptr<HttpTransfer>& transfer) { transfer_ = transfer; }
    bool inFlight() const { return ticket_.has_value(); }
    // Out of InFlightRequests, no time-out, the transfer cancelled.
    void end();

  private:
    std::optional<InFlightRequests::Ticket> ticket_;
    std::shared_ptr<kit::Timer> timeout_;
    std::weak_ptr<HttpTransfer> transfer_;
};
