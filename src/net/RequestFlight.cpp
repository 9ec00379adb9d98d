/*
 * Sets up and takes down what surrounds one request: its ticket, its time-out, its transfer and
 * its cover. end() may run repeatedly, since the destructor calls it as well; whatever it releases
 * is cleared, so a second pass finds nothing to do.
 */
#include "net/RequestFlight.h"

#include "net/HttpTransfer.h"

void RequestFlight::begin(double seconds, std::function<void()> cancelled, std::function<void()> timedOut) {
    inFlight_ = true;
    if (cancelled) {
        ticket_ = InFlightRequests::add(std::move(cancelled));
    }
    timeout_ =
        kit::Timer::scheduled(seconds, false, [timedOut = std::move(timedOut)](kit::Timer&) { timedOut(); });
}

void RequestFlight::begin(double seconds, const ReplyContext& context, std::function<void()> cancelled,
                          std::function<void()> timedOut) {
    // An empty callback gets no ticket, which is what keeps a request of no user out of reach of
    // cancelAll().
    begin(seconds, context.belongsToAUser() ? std::move(cancelled) : nullptr, std::move(timedOut));
    cover_ = context.holdCover();
}

void RequestFlight::end() {
    inFlight_ = false;
    if (ticket_) {
        InFlightRequests::remove(*ticket_);
        ticket_.reset();
    }
    if (auto transfer = transfer_.lock()) {
        transfer->cancel();
    }
    transfer_.reset();
    if (timeout_) {
        timeout_->invalidate();
        timeout_.reset();
    }
    // Last: lowering the cover may draw, and the request is over by then.
    cover_.reset();
}
