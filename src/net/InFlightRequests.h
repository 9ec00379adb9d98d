#pragma once

#include <cstdint>
#include <functional>
#include <map>

// Every request of every kind in flight (commands, uploads, chat channels' connections, the WeChat
// login's web requests, orders and sign-ups), so that a change of user ends them all with one call
// and none answers for the next user; writes too, all but those of no user. Main thread only.
class InFlightRequests {
  public:
    using Ticket = std::uint64_t;

    // Registers a request; `cancel` ends it so that it calls nothing back.
    static Ticket add(std::function<void()> cancel);
    // The request ended by itself (answered, failed, cancelled by its caller).
    static void remove(Ticket ticket);
    // Cancels every request still registered.
    static void cancelAll();

  private:
    static std::map<Ticket, std::function<void()>>& requests();
};
