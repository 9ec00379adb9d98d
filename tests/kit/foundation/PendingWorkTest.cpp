/*
 * Follows tickets for unfinished work through the two process-wide counts, unsent and awaiting
 * reply, and checks when settling may succeed. A ticket begins as unsent, moves over once its body
 * is sent, and leaves the counts when it ends, is overwritten or goes out of scope.
 */
#include "kit/foundation/PendingWork.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using kit::PendingWork;

// Argument-dependent lookup from gtest's templates searches `kit`, not this namespace, so
// comparisons are written as EXPECT_TRUE(a == b).
bool operator==(const PendingWork::Counts& one, const PendingWork::Counts& other) {
    return one.unsent == other.unsent && one.awaitingReply == other.awaitingReply;
}

PendingWork::Counts plus(PendingWork::Counts counts, std::size_t unsent, std::size_t awaitingReply) {
    return {counts.unsent + unsent, counts.awaitingReply + awaitingReply};
}

TEST(PendingWorkTest, ATicketCountsOnceHoweverItEnds) {
    const PendingWork::Counts before = PendingWork::counts();
    {
        PendingWork::Ticket local = PendingWork::begin();
        PendingWork::Ticket request = PendingWork::begin();
        request.bodySent();
        PendingWork::Ticket carried = std::move(request);
        // Sending again through the moved ticket adds nothing: `local` is the one unsent,
        // `carried` the one awaiting.
        carried.bodySent();
        EXPECT_TRUE(PendingWork::counts() == plus(before, 1, 1));

        local.end();
        local.end();
        EXPECT_TRUE(PendingWork::counts() == plus(before, 0, 1));
        // Assignment ends the ticket it overwrites, turning (0, 1) into (1, 0).
        carried = PendingWork::begin();
        EXPECT_TRUE(PendingWork::counts() == plus(before, 1, 0));
    }
    EXPECT_TRUE(PendingWork::counts() == before);
}

TEST(PendingWorkTest, SettlingWaitsForWhatTheServerDoesNotHold) {
    PendingWork::Ticket request = PendingWork::begin();
    request.bodySent();
    EXPECT_FALSE(PendingWork::settle(0.05));
    PendingWork::HeldCount previous = PendingWork::setHeldByServer([] { return std::size_t{1}; });
    EXPECT_TRUE(PendingWork::settle(0.05));
    // The function is shared by the process, so the previous one is put back.
    PendingWork::setHeldByServer(std::move(previous));
    request.end();
    EXPECT_TRUE(PendingWork::settle(0.05));
}

}  // namespace
