#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

#include "kit/foundation/UserDefaults.h"
#include "runs/RecordDetailsViewController.h"
#include "runs/RunDetailScreens.h"
#include "tests/src/runs/RunScreenFixture.h"
#include "ui/DialogWithOkView.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr const char* opType = "addSportsDiaryRecord";
constexpr const char* stored =
    "<rs><rt>0</rt><sportId>9003</sportId><distance>1204.5</distance><runTime>00:07:31</runTime></rs>";

bool resendOffered() {
    auto dialog = DialogWithOkView::defaultView();
    return dialog->isShown() && dialog->lbText->text() == HomePageViewController::resendText;
}

std::vector<std::string> namesOf(const ReceivedCommand& command) {
    std::vector<std::string> names;
    for (const auto& [name, text] : command.fields) {
        names.push_back(name);
    }
    return names;
}

}  // namespace

class RunUploadTest : public RunScreenTest {
  protected:
    ReceivedCommand upload(std::size_t number = 1) {
        EXPECT_TRUE(device.server().waitForCommands(opType, number));
        auto sent = device.server().commands(opType);
        return sent.size() >= number ? sent[number - 1] : ReceivedCommand{};
    }

    // A short run: Go, the first fix and one leg, pause and stop.
    void runAndStop() {
        startRun();
        fix(origin);
        walk(origin, 1, 300, 60);
        pauseRun();
        stopRun();
    }
};

TEST_F(RunUploadTest, AStoppedRunIsSentWithEveryRowAndOpensItsDetails) {
    device.server().reply(opType, FakeReply::xml(stored));
    startRun();
    fix(origin);
    walk(origin, 3, 300, 60);
    pauseRun();
    device.advance(5);
    continueRun();
    device.advance(5);
    pauseRun();
    stopRun();

    ReceivedCommand sent = upload();
    SKDatabase::Records written = rows();
    ASSERT_EQ(written.size(), 8u);
    const SportsDiaryRecordInfo& stop = *written.back();
    EXPECT_EQ(namesOf(sent), (std::vector<std::string>{"userId", "startTime", "endTime", "runTime",
                                                       "runStart", "runEnd", "distance", "record"}));
    EXPECT_EQ(sent.field("userId"), userId);
    EXPECT_EQ(sent.field("startTime"), std::to_string(screen->recorder->startTimeTamp));
    EXPECT_EQ(sent.field("endTime"), std::to_string(stop.lastTime.intValue()));
    EXPECT_EQ(sent.field("runTime"), "185000");
    EXPECT_EQ(sent.field("runStart"), "");
    EXPECT_EQ(sent.field("runEnd"), "");
    const std::string distance = sent.field("distance");
    const std::size_t point = distance.find('.');
    EXPECT_TRUE(point != std::string::npos && point > 0 && distance.size() - point - 1 == 6 &&
                std::all_of(distance.begin(), distance.end(),
                            [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); }))
        << distance;
    EXPECT_NEAR(std::stod(distance), 900, 1);

    const std::string record = sent.field("record");
    EXPECT_EQ(record.find_first_of(" \n"), std::string::npos);
    auto objects = nlohmann::json::parse(record);
    ASSERT_EQ(objects.size(), written.size());
    const std::set<std::string> keys{"id",      "sportCode", "userId",   "lat",       "lon",
                                     "isPause", "sumLoc",    "lastTime", "lastPlace", "sumTime",
                                     "spare1",  "spare2",    "spare3",   "spare4"};
    std::vector<std::int64_t> kinds;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& object = objects[i];
        std::set<std::string> present;
        for (const auto& [key, value] : object.items()) {
            present.insert(key);
        }
        EXPECT_EQ(present, keys);
        EXPECT_EQ(object["id"].get<std::int64_t>(), written[i]->recordID.intValue());
        EXPECT_EQ(object["sportCode"].get<std::int64_t>(), screen->recorder->startTimeTamp);
        EXPECT_TRUE(object["lastTime"].is_number_integer() && object["sumTime"].is_number_integer());
        EXPECT_EQ(object["userId"], userId);
        EXPECT_DOUBLE_EQ(object["lat"].get<double>(), written[i]->lat.floatValue());
        EXPECT_DOUBLE_EQ(object["sumLoc"].get<double>(), written[i]->sumLoc.floatValue());
        EXPECT_EQ(object["spare2"], "12.3");
        EXPECT_EQ(object["lastPlace"], "");
        kinds.push_back(object["isPause"].get<std::int64_t>());
    }
    EXPECT_EQ(kinds, (std::vector<std::int64_t>{0, 0, 0, 0, 1, 0, 1, 100}));

    ASSERT_TRUE(device.waitFor([&] { return device.topScreenName() == "RecordDetailsViewController"; }));
    auto* details = dynamic_cast<RecordDetailsViewController*>(device.topScreen());
    ASSERT_NE(details, nullptr);
    // The very record the reply filled.
    EXPECT_EQ(details->passInfo, screen->sportInfo);
    EXPECT_EQ(details->passInfo->sportId.text(), "9003");
    EXPECT_EQ(details->passInfo->distance.text(), "1204.5");
}

// The record is compact JSON: no blank between its tokens, and every text whole, so the rows name
// the user " 7" as the command does, not the account "7".
TEST_F(RunUploadTest, TheRecordKeepsEveryTextWhole) {
    device.server().reply(opType, FakeReply::stall());
    logIn(" 7");
    runAndStop();

    ReceivedCommand sent = upload();
    EXPECT_EQ(sent.field("userId"), " 7");
    const std::string record = sent.field("record");
    const auto objects = nlohmann::json::parse(record);
    ASSERT_EQ(objects.size(), rows().size());
    // The one blank of each row's user id, and none between tokens.
    EXPECT_EQ(std::count(record.begin(), record.end(), ' '), static_cast<std::ptrdiff_t>(objects.size()));
    EXPECT_EQ(record.find('\n'), std::string::npos);
    for (const auto& object : objects) {
        EXPECT_EQ(object["userId"], " 7");
    }
}

// Rows put in through the database, read back from the file with its column affinities.
TEST_F(RunUploadTest, ALongRunIsSentWholeAsTheFileGivesItBack) {
    constexpr int written = 3000;
    device.server().reply(opType, FakeReply::xml(stored));
    startRun();
    for (int i = 0; i < written; ++i) {
        writeRow({.sportCode = screen->recorder->startTimeTamp,
                  .where = at(i * 1.0, i * 1.0),
                  .sumLoc = i * 1.4,
                  .sumTime = i * 1000,
                  .altitude = i == 0 ? "0.0" : "12.5",
                  .steps = std::to_string(i)});
    }
    pauseRun();
    stopRun();

    auto objects = nlohmann::json::parse(upload().field("record"));
    ASSERT_EQ(objects.size(), written + 2u);
    // Altitudes go up as written, "0.0" included.
    EXPECT_EQ(objects[0]["spare2"], "0.0");
    EXPECT_EQ(objects[1]["spare2"], "12.5");
    EXPECT_EQ(objects[2999]["spare3"], "2999");
    EXPECT_DOUBLE_EQ(objects[2999]["lat"].get<double>(), at(2999, 2999).latitude);
    EXPECT_DOUBLE_EQ(objects[2999]["sumLoc"].get<double>(), 2999 * 1.4);
    EXPECT_EQ(objects.back()["isPause"], 100);
    for (std::size_t i = 1; i < objects.size(); ++i) {
        ASSERT_LT(objects[i - 1]["id"].get<int>(), objects[i]["id"].get<int>());
    }
}

struct UploadFailure {
    const char* name;
    FakeReply reply;
    bool stalls;
    bool toast;
};

class RunUploadFailureTest : public RunUploadTest, public ::testing::WithParamInterface<UploadFailure> {};

// However the upload fails, the run is offered again and a resend sends the same run.
TEST_P(RunUploadFailureTest, OffersTheResendAndSendsTheSameRunAgain) {
    const UploadFailure& failure = GetParam();
    device.server().reply(opType, failure.reply);
    runAndStop();
    ReceivedCommand first = upload();
    if (failure.stalls) {
        device.advance(15.0);
    }
    ASSERT_TRUE(device.waitFor(resendOffered));
    EXPECT_NE(device.topScreenName(), "RecordDetailsViewController");
    const auto toasts = ZQShowMessage::toastTexts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "网络不给力"), failure.toast ? 1 : 0);
    EXPECT_EQ(screen->imgVWarning->hidden, !failure.toast);

    device.server().reply(opType, FakeReply::xml(stored));
    ASSERT_TRUE(device.ui().tap("btnOK"));
    ReceivedCommand again = upload(2);
    EXPECT_EQ(again.fields, first.fields);
    EXPECT_TRUE(device.waitFor([&] { return device.topScreenName() == "RecordDetailsViewController"; }));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RunUploadFailureTest,
    ::testing::Values(UploadFailure{"ReplyWithoutResult", FakeReply::xml("<rs><sportId>9003</sportId></rs>"),
                                    false, false},
                      UploadFailure{"Refused", FakeReply::xml("<rs><rt>1</rt></rs>"), false, false},
                      UploadFailure{"UnreadableReply", FakeReply::xml("<rs><rt>0</rt"), false, true},
                      UploadFailure{"ConnectionDropped", FakeReply::close(), false, true},
                      UploadFailure{"TimedOut", FakeReply::stall(), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An upload that fails while the logout question stands on the profile tab leaves that question
// to its answer; the resend question waits for the run tab, and is asked when it is shown.
TEST_F(RunUploadTest, ALogoutQuestionStandsOverAFailedUploadWhoseResendComesAfterIt) {
    device.server().reply(opType, FakeReply::stall());
    runAndStop();
    upload();
    constexpr int profileTab = 3;
    showTab(profileTab);
    constexpr int logoutSection = 2;
    ASSERT_TRUE(device.ui().tapInRow("tableView", kit::IndexPath::forRow(0, logoutSection), "btnQuite"));
    device.advance(UseUrlConnect::defaultRequestTime);
    ASSERT_TRUE(device.waitFor([&] { return !screen->imgVWarning->hidden; }));
    auto dialog = DialogWithOkView::defaultView();
    ASSERT_TRUE(dialog->isShown());
    EXPECT_EQ(device.ui().text("lbText"), "确定退出");

    ASSERT_TRUE(device.ui().tap("cancelBtn"));
    EXPECT_FALSE(dialog->isShown()) << "the run tab is not shown";
    showTab(runTab);
    EXPECT_TRUE(resendOffered());
    EXPECT_EQ(dialog->superview(), screen->view().get());
    device.server().reply(opType, FakeReply::xml(stored));
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_EQ(upload(2).field("startTime"), std::to_string(screen->recorder->startTimeTamp));
}

// A run started under the resend question (Go reached by no finger) takes the question away
// until its stop; then the resend sends the failed run, not the one that began since.
TEST_F(RunUploadTest, TheResendSendsTheFailedRunEvenAfterAnotherRunBegan) {
    device.server().reply(opType, FakeReply::xml("<rs><rt>1</rt></rs>"));
    runAndStop();
    const std::string failedRun = upload().field("startTime");
    ASSERT_TRUE(device.waitFor(resendOffered));
    device.advance(30);
    startRun();
    ASSERT_NE(std::to_string(screen->recorder->startTimeTamp), failedRun);
    EXPECT_FALSE(DialogWithOkView::defaultView()->isShown()) << "no question over the running run";

    pauseRun();
    stopRun();
    ASSERT_TRUE(resendOffered());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    upload(3);
    // The new run and the resend go out side by side, so the server may take them in either order.
    const auto sent = device.server().commands(opType);
    EXPECT_EQ(std::count_if(
                  sent.begin(), sent.end(),
                  [&](const ReceivedCommand& command) { return command.field("startTime") == failedRun; }),
              2);
}

// What an earlier run's upload answer does while a new run is going.
struct AnswerDuringARun {
    const char* name;
    FakeReply answer;
    // No answer comes: the request's time-out ends it.
    bool timesOut;
    // The answer is a failure, which asks to send the run again; else the run opens its details.
    bool fails;
};

class RunUploadDuringARunTest : public RunUploadTest,
                                public ::testing::WithParamInterface<AnswerDuringARun> {};

// Nothing of the earlier run stands over the running one, so pause and stop stay within reach:
// its resend question or its details wait for the stop.
TEST_P(RunUploadDuringARunTest, WaitsForTheRunningRunsStop) {
    device.server().reply(opType, FakeReply::stall());
    runAndStop();
    const std::int64_t earlier = screen->recorder->startTimeTamp;
    upload();
    device.advance(5);
    startRun();
    device.server().answerStalled(opType, 0, GetParam().answer);
    if (GetParam().timesOut) {
        device.advance(UseUrlConnect::defaultRequestTime);
    }
    ASSERT_TRUE(device.waitFor([&] { return !screen->uploads->isSending(earlier); }));
    device.settle();
    EXPECT_FALSE(DialogWithOkView::defaultView()->isShown());
    EXPECT_NE(device.topScreenName(), "RecordDetailsViewController");

    device.server().reply(opType, FakeReply::stall());
    pauseRun();
    stopRun();
    EXPECT_EQ(resendOffered(), GetParam().fails);
    EXPECT_EQ(device.topScreenName() == "RecordDetailsViewController", !GetParam().fails);
    if (GetParam().fails) {
        ASSERT_TRUE(device.ui().tap("btnOK"));
        // The resend and the new run's upload go out side by side, in either order.
        ASSERT_TRUE(device.server().waitForCommands(opType, 3));
        const auto runs = device.server().fieldValues(opType, "startTime");
        EXPECT_EQ(std::count(runs.begin(), runs.end(), std::to_string(earlier)), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RunUploadDuringARunTest,
                         ::testing::Values(AnswerDuringARun{"TimedOut", FakeReply::stall(), true, true},
                                           AnswerDuringARun{"Refused", FakeReply::xml("<rs><rt>1</rt></rs>"),
                                                            false, true},
                                           AnswerDuringARun{"Stored", FakeReply::xml(stored), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunUploadTest, ARunWhoseUploadWasCutByAKillIsOfferedAtTheNextStart) {
    device.server().reply(opType, FakeReply::stall());
    runAndStop();
    ReceivedCommand first = upload();

    relaunch();
    ASSERT_TRUE(resendOffered());
    device.server().reply(opType, FakeReply::xml(stored));
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_EQ(upload(2).fields, first.fields);
    ASSERT_TRUE(device.waitFor([&] { return device.topScreenName() == "RecordDetailsViewController"; }));

    // Confirmed: nothing is offered any more.
    relaunch();
    EXPECT_FALSE(resendOffered());
}

TEST_F(RunUploadTest, AnUnconfirmedRunIsOfferedOnlyToItsUser) {
    device.server().reply(opType, FakeReply::stall());
    runAndStop();
    upload();

    logIn("2002");
    relaunch();
    EXPECT_FALSE(resendOffered());
    logIn(userId);
    relaunch();
    EXPECT_TRUE(resendOffered());
}

TEST_F(RunUploadTest, ANewUploadLeavesAnEarlierRunsUploadInFlight) {
    device.server().reply(opType, FakeReply::stall());
    runAndStop();
    const std::int64_t first = screen->recorder->startTimeTamp;
    upload();
    device.server().reply(opType, FakeReply::xml(stored));
    // A short second run, stopped well within the first upload's time-out.
    startRun();
    pauseRun();
    stopRun();
    ASSERT_NE(screen->recorder->startTimeTamp, first);
    ASSERT_TRUE(device.waitFor([&] { return device.topScreenName() == "RecordDetailsViewController"; }));
    ASSERT_TRUE(screen->uploads->isSending(first));

    device.server().releaseStalled();
    ASSERT_TRUE(device.waitFor([&] { return !screen->uploads->isSending(first); }));
    EXPECT_TRUE(screen->uploads->unconfirmedRuns().stopRowsOf(userId).empty());
}

TEST_F(RunUploadTest, EveryUnconfirmedRunIsOfferedOneAfterAnotherAtTheNextStart) {
    device.server().reply(opType, FakeReply::xml("<rs><rt>1</rt></rs>"));
    runAndStop();
    const std::string first = upload(1).field("startTime");
    device.advance(30);
    runAndStop();
    const std::string second = upload(2).field("startTime");
    ASSERT_NE(first, second);

    relaunch();
    ASSERT_TRUE(resendOffered());
    ASSERT_TRUE(device.ui().tap("cancelBtn"));
    ASSERT_TRUE(resendOffered());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_EQ(upload(3).field("startTime"), second);

    // Only the server's confirmation takes a run off the list.
    device.server().reply(opType, FakeReply::xml(stored));
    relaunch();
    ASSERT_TRUE(resendOffered());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_EQ(upload(4).field("startTime"), first);
    // The stored run opens its details; the next offer waits on the run screen below.
    ASSERT_TRUE(device.waitFor([&] { return device.topScreenName() == "RecordDetailsViewController"; }));
    ASSERT_TRUE(device.ui().tap("btnBack"));
    ASSERT_TRUE(resendOffered());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_EQ(upload(5).field("startTime"), second);
    ASSERT_TRUE(
        device.waitFor([&] { return screen->uploads->unconfirmedRuns().stopRowsOf(userId).empty(); }));
    relaunch();
    EXPECT_FALSE(resendOffered());
}

// A kill between writing the stop row and marking the run must not lose it: both are one write.
TEST_F(RunUploadTest, AKillRightAfterStopLeavesTheRunOffered) {
    device.server().reply(opType, FakeReply::stall());
    startRun();
    fix(origin);
    walk(origin, 1, 300, 60);
    pauseRun();
    stopRun();
    // Killed before the run loop turned once more: the upload never left.
    relaunch();
    ASSERT_TRUE(resendOffered());
}

TEST_F(RunUploadTest, ARunNamedByTheOlderSingleDefaultIsStillOffered) {
    constexpr std::int64_t runId = 1462143660000;
    writeRow({.sportCode = runId, .where = origin});
    writeRow({.sportCode = runId, .where = origin, .isPause = HomePageViewController::notRunning});
    kit::UserDefaults::standardUserDefaults().setInteger(UnconfirmedRuns::legacyKey, runId);
    device.server().reply(opType, FakeReply::xml(stored));

    relaunch();
    ASSERT_TRUE(resendOffered());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_EQ(upload().field("startTime"), std::to_string(runId));
    EXPECT_TRUE(kit::UserDefaults::standardUserDefaults().objectForKey(UnconfirmedRuns::legacyKey).isNil());
    ASSERT_TRUE(device.waitFor([&] { return device.topScreenName() == "RecordDetailsViewController"; }));
    relaunch();
    EXPECT_FALSE(resendOffered());
}
