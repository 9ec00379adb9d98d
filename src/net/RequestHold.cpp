/*
 * Decides whether a request may be sent and gathers what it must keep meanwhile. An empty optional
 * forbids sending, while a read gets a filled one holding nothing, so callers must test the
 * optional itself.
 */
#include "net/RequestHold.h"

#include <string>

#include "kit/foundation/Log.h"

std::optional<RequestHold> RequestHold::take(const ReplyContext& context,
                                             std::shared_ptr<const void> delegate, std::string_view request) {
    RequestHold hold;
    if (!context.isWrite()) {
        return hold;
    }
    if (!context.written().empty()) {
        hold.written_ = PendingWrites::begin(context.written());
        if (!hold.written_) {
            kit::Log::line(std::string(request) + " is not sent: a write of " + context.written() +
                           " is in flight");
            return std::nullopt;
        }
    }
    hold.owner_ = context.keptAlive();
    hold.delegate_ = std::move(delegate);
    return hold;
}
