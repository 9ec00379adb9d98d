/*
 * Runs the upload queue without the run screen, against a database file and the device's server.
 * The fixture is the queue's delegate: it turns each callback into a string, and the tests compare
 * the lists. A test stores a stopped run, sends its stop row, steers the server's reply and waits
 * for the command to arrive or for a callback.
 */
#include "runs/RunUploadQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/Device.h"

namespace {

// The queue on its own, answering to a delegate that notes what it heard.
class RunUploadQueueTest : public ::testing::Test, public RunUploadQueueDelegate {
  protected:
    void SetUp() override {
        UserInfo user;
        user.userId = "1001";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    }

    void runUploadConfirmed(const std::shared_ptr<ZQSportInfo>& reply) override {
        confirmed.push_back(reply->sportId.text());
    }
    void runUploadFailed(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow,
                         const std::shared_ptr<ZQSportInfo>& reply) override {
        // A null reply means that no answer came; a reply that is there is a refusal. The stop row
        // names the run, as in "2000 refused".
        failed.push_back(stopRow->sportCode.text() + (reply ? " refused" : " unanswered"));
    }

    // A stopped run of two rows, marked as the run screen marks it.
    std::shared_ptr<SportsDiaryRecordInfo> stoppedRun(long long runId) {
        // The row with isPause 100 comes last and ends the run. Only that row is inserted with the
        // mark, so a run counts as unconfirmed from its stop on.
        for (int isPause : {0, 100}) {
            kit::Value row(
                kit::Value::Dictionary{{"sportCode", runId}, {"userId", "1001"}, {"isPause", isPause}});
            EXPECT_TRUE(isPause == 100
                            ? database->insertDictionaryMarkingUnconfirmed(row, SKDatabase::trackTable)
                            : database->insertDictionary(row, SKDatabase::trackTable));
        }
        return database->selectLastSportsDiaryRecordOfUser(SKDatabase::trackTable, "1001");
    }

    // Members are built from top to bottom, so the device exists before the database is opened. A
    // queue local to a test is destroyed before both.
    Device device;
    std::shared_ptr<SKDatabase> database = SKDatabase::initWithDynamicFile("contacts.db");
    std::vector<std::string> confirmed;
    std::vector<std::string> failed;
};

TEST_F(RunUploadQueueTest, EachRunHasItsOwnUploadAndOnlyAConfirmationUnmarksIt) {
    RunUploadQueue queue(database, *this);
    device.server().reply("addSportsDiaryRecord", FakeReply::stall());
    queue.send(stoppedRun(1000));
    // The first upload must have reached the server before the reply is changed, or run 1000 could
    // be refused instead of stalling.
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 1));
    device.server().reply("addSportsDiaryRecord", FakeReply::xml("<rs><rt>1</rt></rs>"));
    queue.send(stoppedRun(2000));
    ASSERT_TRUE(device.waitFor([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, (std::vector<std::string>{"2000 refused"}));
    EXPECT_TRUE(queue.isSending(1000));

    device.server().reply("addSportsDiaryRecord", FakeReply::xml("<rs><rt>0</rt><sportId>77</sportId></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(device.waitFor([&] { return !confirmed.empty(); }));
    EXPECT_EQ(confirmed, (std::vector<std::string>{"77"}));
    EXPECT_FALSE(queue.isSending(1000));
    // The refused run 2000 keeps its mark, while 1000 lost it with the confirmation.
    EXPECT_EQ(database->selectUnconfirmedRuns(), (std::vector<std::int64_t>{2000}));
    ASSERT_EQ(queue.unconfirmedRuns().stopRowsOf("1001").size(), 1u);
    EXPECT_TRUE(queue.unconfirmedRuns().stopRowsOf("2002").empty());
}

// Whoever is logged in when a run goes (again), it is sent for the user whose rows it is.
TEST_F(RunUploadQueueTest, ARunIsSentForTheUserOfItsRows) {
    RunUploadQueue queue(database, *this);
    device.server().reply("addSportsDiaryRecord", FakeReply::stall());
    // The row is taken while 1001 is logged in; the login changes before the send, so the two
    // users can be told apart.
    auto run = stoppedRun(1000);
    UserInfo other;
    other.userId = "2002";
    ZQFileCenter::sharedFileCenter().saveUserInfo(other);
    queue.send(run);
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 1));
    EXPECT_EQ(device.server().commands("addSportsDiaryRecord")[0].field("userId"), "1001");
}

TEST_F(RunUploadQueueTest, SendingARunAgainReplacesOnlyItsOwnUpload) {
    RunUploadQueue queue(database, *this);
    device.server().reply("addSportsDiaryRecord", FakeReply::stall());
    auto run = stoppedRun(1000);
    queue.send(run);
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 1));
    queue.send(run);
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 2));
    device.advance(15);
    ASSERT_TRUE(device.waitFor([&] { return !failed.empty(); }));
    // The replaced upload must not report a failure of its own. The extra second gives such a
    // second entry time to show up.
    device.advance(1);
    EXPECT_EQ(failed, (std::vector<std::string>{"1000 unanswered"}));
}

}  // namespace
