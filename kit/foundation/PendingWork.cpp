/*
 * Counts the work of other threads in one mutex-guarded ledger and turns the main run loop until
 * that work has settled. A ticket goes from unsent to over, by way of sent if bodySent is called,
 * and its single count moves with it. Ending a ticket twice therefore changes nothing the second
 * time. Settling needs both a quiet ledger and a loop with no results left to take.
 */
#include "kit/foundation/PendingWork.h"

#include <mutex>
#include <utility>

#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {

struct Ledger {
    std::mutex mutex;
    PendingWork::Counts counts;
    PendingWork::HeldCount held;
};

// Never destroyed: detached loaders may still end their tickets while the process exits.
Ledger& ledger() {
    static auto* shared = new Ledger;
    return *shared;
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// The source is left over, so its destructor counts nothing off and one begin is matched by one
// end.
PendingWork::Ticket::Ticket(Ticket&& other) noexcept : stage_(std::exchange(other.stage_, Stage::over)) {}

PendingWork::Ticket& PendingWork::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        // The piece this ticket held so far is counted off first; the one taken over stays counted
        // throughout the move.
        end();
        stage_ = std::exchange(other.stage_, Stage::over);
    }
    return *this;
}

PendingWork::Ticket::~Ticket() {
    end();
}

void PendingWork::Ticket::bodySent() {
    if (stage_ != Stage::unsent) {
        return;
    }
    std::lock_guard lock(ledger().mutex);
    --ledger().counts.unsent;
    ++ledger().counts.awaitingReply;
    stage_ = Stage::sent;
}

void PendingWork::Ticket::end() {
    if (stage_ == Stage::over) {
        return;
    }
    std::lock_guard lock(ledger().mutex);
    // The stage names the counter this ticket is in, so it must be read before it becomes over.
    --(stage_ == Stage::unsent ? ledger().counts.unsent : ledger().counts.awaitingReply);
    stage_ = Stage::over;
}

PendingWork::Ticket PendingWork::begin() {
    std::lock_guard lock(ledger().mutex);
    ++ledger().counts.unsent;
    return Ticket(Ticket::Stage::unsent);
}

PendingWork::Counts PendingWork::counts() {
    std::lock_guard lock(ledger().mutex);
    return ledger().counts;
}

std::string PendingWork::describe(const Counts& counts) {
    return plural(counts.unsent, "request or load not yet sent", "requests or loads not yet sent") + ", " +
           plural(counts.awaitingReply, "request awaiting its reply", "requests awaiting their reply");
}

PendingWork::HeldCount PendingWork::setHeldByServer(HeldCount held) {
    std::lock_guard lock(ledger().mutex);
    return std::exchange(ledger().held, std::move(held));
}

bool PendingWork::quiet() {
    HeldCount held;
    Counts now;
    {
        std::lock_guard lock(ledger().mutex);
        held = ledger().held;
        now = ledger().counts;
    }
    // The server's function is called without the ledger's mutex, so it may use this class. With 2
    // requests awaiting a reply and 2 held this is quiet; with 3 and 2 an answer is still to come.
    return now.unsent == 0 && now.awaitingReply <= (held ? held() : 0);
}

bool PendingWork::settle(double realSecondsLimit) {
    RunLoop& loop = RunLoop::main();
    return loop.runUntil(
        [&loop] {
            // Work ends only after posting its result: once quiet, what it posted is in the loop.
            return quiet() && !loop.admitArrivals() && !loop.hasPostedTasks();
        },
        realSecondsLimit);
}

}  // namespace kit
