/*
 * Starts the map manager with a recording delegate and checks whether and when the network state
 * is reported. A start that succeeds leaves its report for the main run loop, so the cases turn
 * the loop once by hand before looking for the report or for its absence.
 */
#include "kit/clients/MapManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "ClientsFixture.h"

namespace {

struct StateRecorder : kit::MapGeneralDelegate {
    void onGetNetworkState(int error) override { states.push_back(error); }
    std::vector<int> states;
};

class MapManagerTest : public ClientsFixture {
  protected:
    kit::MapManager& manager = kit::MapManager::shared();
    StateRecorder recorder;
};

TEST_F(MapManagerTest, StartReportsTheNetworkStateOnALaterTurn) {
    manager.setNetworkState(-3);
    ASSERT_TRUE(manager.start("mapKey", &recorder));
    EXPECT_TRUE(recorder.states.empty());
    kit::RunLoop::main().runOnce();
    EXPECT_EQ(recorder.states, std::vector<int>{-3});
    EXPECT_TRUE(manager.startedWithKey("mapKey"));
}

// An empty key and a scripted failure both make start return false, yet both count as starts,
// hence the 2.
TEST_F(MapManagerTest, FailedStartsReportNothing) {
    EXPECT_FALSE(manager.start("", &recorder));
    manager.setStartFails(true);
    EXPECT_FALSE(manager.start("mapKey", &recorder));
    kit::RunLoop::main().runOnce();
    EXPECT_TRUE(recorder.states.empty());
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startCount(), 2);
}

// The report is still pending when the reset comes, so the next turn must not call the recorder.
TEST_F(MapManagerTest, AResetBeforeTheReportLeavesNoOneToTell) {
    manager.start("mapKey", &recorder);
    manager.resetForTesting();
    kit::RunLoop::main().runOnce();
    EXPECT_TRUE(recorder.states.empty());
}

}  // namespace
