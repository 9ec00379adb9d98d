/*
 * Exercises the run recorder directly against a track table, feeding it readings of place and
 * clock instead of real fixes. Rows in the table are the only thing that outlives a recorder, so
 * the tests play a restart by building a second recorder on the same database and restoring from
 * it. A new run goes through beginRun, fixRunId and startTracking before rows are written; a
 * resumed one sets its flags first and must then come out of beginRun and fixRunId with its old
 * id.
 */
#include "runs/RunRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/Device.h"

namespace {

// The recorder on its own: a sandbox with the run-track table and a logged-in user, no screen.
class RunRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override { logInAs("1001"); }

    static void logInAs(const std::string& userId) {
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    }

    static RunRecorder::Reading at(double latitude, double longitude, double clock) {
        kit::Location fix;
        fix.coordinate = {latitude, longitude};
        // 8.25 is exact in binary and lies halfway between two one-decimal values, so formatting
        // rounds it to the even digit: the stored text is "8.2", not "8.3".
        fix.altitude = 8.25;
        return {fix, clock};
    }

    // Lists the isPause value of each row of the current run, in the order rowsOf returns them.
    std::vector<std::int64_t> kinds() {
        std::vector<std::int64_t> kinds;
        for (const auto& row : recorder.rowsOf(recorder.startTimeTamp)) {
            kinds.push_back(row->isPause.intValue());
        }
        return kinds;
    }

    // The order of these members matters: the device exists before the database file is opened,
    // the recorder is built from the open database, and destruction runs the other way round.
    Device device;
    std::shared_ptr<SKDatabase> database = SKDatabase::initWithDynamicFile("contacts.db");
    RunRecorder recorder{database};
};

TEST_F(RunRecorderTest, ARunIsItsRowsAndItsStopMarksItUnconfirmed) {
    recorder.beginRun();
    recorder.fixRunId();
    recorder.startTracking();
    // Run ids are times in milliseconds cut to whole seconds.
    EXPECT_EQ(recorder.startTimeTamp % 1000, 0);
    recorder.meter.sumDistance = 420;
    // The second argument ends up in spare1; the row written by the pause has "0" there.
    recorder.writeRow(at(31.2, 121.4, 60), 1);
    recorder.pause(at(31.3, 121.5, 61.9));
    EXPECT_TRUE(recorder.hasUnfinishedRunOf("1001"));
    EXPECT_FALSE(recorder.hasUnfinishedRunOf("2002"));
    recorder.continueRun(at(31.3, 121.5, 61.9));
    recorder.stop(at(31.4, 121.6, 90));

    // One row per call: the plain row gives 0, the pause 1, the continuation 0 and the stop
    // notRunning, which is what ends the run's unfinished state.
    EXPECT_EQ(kinds(), (std::vector<std::int64_t>{0, 1, 0, RunRecorder::notRunning}));
    auto rows = recorder.rowsOf(recorder.startTimeTamp);
    EXPECT_EQ(rows[0]->spare1.text(), "1");
    EXPECT_EQ(rows[1]->spare1.text(), "0");
    // The clock reading is in seconds and the column in milliseconds, so 61.9 becomes 61900.
    EXPECT_EQ(rows[1]->sumTime.intValue(), 61900);
    EXPECT_EQ(rows[1]->spare2.text(), "8.2");
    EXPECT_EQ(rows[3]->userId.text(), "1001");
    EXPECT_DOUBLE_EQ(rows[3]->lat.floatValue(), 31.4);
    EXPECT_FALSE(recorder.isRunning);
    EXPECT_FALSE(recorder.hasUnfinishedRunOf("1001"));
    EXPECT_EQ(database->selectUnconfirmedRuns(), (std::vector<std::int64_t>{recorder.startTimeTamp}));
}

TEST_F(RunRecorderTest, AnUnfinishedRunIsRestoredAndKeepsItsIdAtTheNextGo) {
    recorder.fixRunId();
    recorder.startTracking();
    recorder.meter.sumDistance = 1500;
    recorder.writeRow({std::nullopt, 10});
    recorder.writeRow(at(31.2, 121.4, 300));
    recorder.pause(at(31.25, 121.45, 420.7));
    const std::int64_t runId = recorder.startTimeTamp;
    // An hour passes so that an id taken afresh would differ from the old one.
    device.advance(3600);

    RunRecorder later{database};
    auto last = later.restoreLastRun();
    ASSERT_TRUE(last);
    later.restoreFigures(*last);
    EXPECT_EQ(later.arraySportRecord.size(), 3u);
    // The row written before any fix is no position of the track.
    EXPECT_EQ(later.meter.locationArrayM.size(), 2u);
    EXPECT_DOUBLE_EQ(later.meter.sumDistance, 1500);
    // The pause was stored at 420.7 s, and the restored time keeps whole seconds only.
    EXPECT_EQ(later.sumTime, 420);
    // Both flags must be set before beginRun: together they turn the next start into a
    // continuation, which keeps the id and the three restored rows.
    later.isPause = 0;
    later.isResume = true;
    later.beginRun();
    later.fixRunId();
    EXPECT_EQ(later.startTimeTamp, runId);
    EXPECT_EQ(later.arraySportRecord.size(), 3u);
}

// A logs out mid-run and B records a whole run: A's unfinished run is still A's to take up,
// under its own id, and B's rows are no part of it.
TEST_F(RunRecorderTest, AnotherUsersLaterRunDoesNotHideAUsersUnfinishedOne) {
    recorder.fixRunId();
    recorder.startTracking();
    recorder.writeRow(at(31.2, 121.4, 60));
    recorder.pause(at(31.25, 121.45, 90));
    const std::int64_t runOfA = recorder.startTimeTamp;
    device.advance(600);

    logInAs("2002");
    RunRecorder ofB{database};
    EXPECT_FALSE(ofB.hasUnfinishedRunOf("2002"));
    ofB.beginRun();
    ofB.fixRunId();
    ofB.startTracking();
    ofB.writeRow(at(40.0, 116.3, 30));
    ofB.stop(at(40.1, 116.4, 60));
    // Were the two ids equal, the checks below could not tell A's run from B's.
    ASSERT_NE(ofB.startTimeTamp, runOfA);

    logInAs("1001");
    RunRecorder ofA{database};
    EXPECT_TRUE(ofA.hasUnfinishedRunOf("1001"));
    auto last = ofA.restoreLastRun();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->sportCode.intValue(), runOfA);
    // One plain row and one pause row, both A's.
    EXPECT_EQ(ofA.arraySportRecord.size(), 2u);
    ofA.isPause = 0;
    ofA.isResume = true;
    ofA.beginRun();
    ofA.fixRunId();
    EXPECT_EQ(ofA.startTimeTamp, runOfA);
}

}  // namespace
