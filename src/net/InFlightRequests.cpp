#include "net/InFlightRequests.h"

#include <utility>

#include "kit/foundation/ProcessMemory.h"

std::map<InFlightRequests::Ticket, std::function<void()>>& InFlightRequests::requests() {
    // The requests of a killed process are gone with it.
    static kit::ProcessLocal<std::map<Ticket, std::function<void()>>> inFlight;
    return *inFlight;
}

InFlightRequests::Ticket InFlightRequests::add(std::function<void()> cancel) {
    // Never reused, across kills too: a ticket of a request from before a kill removes nothing.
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
