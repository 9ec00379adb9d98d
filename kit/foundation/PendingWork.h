#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kit {

// What other threads are doing for the main run loop: HTTP transfers, picture and page loads, the
// pedometer's and the address book's answers. Each piece is counted from its start until its
// result has been posted to the loop, so whoever drives the loop (the simulator, a test) knows
// what is still to come instead of guessing a quiet time.
class PendingWork {
  public:
    // One piece of work, counted from begin() until it is ended or destroyed; its thread lets it
    // go only after posting its result.
    class Ticket {
      public:
        Ticket() = default;
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket();

        // The whole request reached its server: what is left is the server's answer.
        void bodySent();
        void end();

      private:
        friend class PendingWork;
        enum class Stage { over, unsent, sent };
        explicit Ticket(Stage stage) : stage_(stage) {}

        Stage stage_ = Stage::over;
    };

    struct Counts {
        // Local work, or a request not yet wholly with its server.
        std::size_t unsent = 0;
        // A request with its server whose answer is not yet posted.
        std::size_t awaitingReply = 0;
    };

    static Ticket begin();
    static Counts counts();
    // "1 request not yet sent, 2 awaiting their reply"
    static std::string describe(const Counts& counts);

    // The server in use tells how many requests it holds unanswered on purpose (a test server's
    // stall): those stay in flight while the clock moves. None by default. Returns the previous one.
    using HeldCount = std::function<std::size_t()>;
    static HeldCount setHeldByServer(HeldCount held);

    // Turns the main run loop until every piece of work has reached its server and every answer
    // that the server does not hold has been taken; false when that takes longer than the bound.
    static bool settle(double realSecondsLimit);
    static constexpr double settleBoundSeconds = 30.0;

  private:
    static bool quiet();
};

}  // namespace kit
