#include "net/InFlightRequests.h"

#include <utility>

std::map<InFlightRequests::Ticket, std::function<void()>>& InFlightRequests::requests() {
    static std::map<Ticket, std::function<void()>> inFlight;
    return inFlight;
}

InFlightRequests::Ticket InFlightRequests::add(std::function<void()> cancel) {
    static Ticket last = 0;
    requests().emplace(++last, std::move(cancel));
    return last;
}

void InFlightRequests::remove(Ticket ticket) {
    requests().erase(ticket);
}

void InFlightRequests::cancelAll() {
    // Taken out whole first: each cancel removes its own entry.
    auto cancelling = std::exchange(requests(), {});
    for (auto& [ticket, cancel] : cancelling) {
        cancel();
    }
}
