/*
 * Plays whole runs on the run tab, cuts them by a kill, a logout or an upgrade, and checks what
 * the user is offered afterwards. Rows reach the track table either through the screen or straight
 * through writeRow; relaunch() or openRunTab() then builds a new screen that reads them for the
 * stored user. Accepting the question restores the figures, pins and line but leaves the run
 * standing, and only Go continues it under its old id. Uploads are read back from the fake server
 * to check the id, the owner and the rows sent.
 */
#include <nlohmann/json.hpp>

#include "kit/services/AudioPlayer.h"
#include "kit/services/MapProjection.h"
#include "runs/ClipRole.h"
#include "runs/ProgressReport.h"
#include "tests/src/runs/RunScreenFixture.h"
#include "tests/src/store/OldTrackFile.h"
#include "ui/DialogWithOkView.h"
#include "ui/FrameHandles.h"

namespace {

// One dialog serves several questions, so being shown is not enough: the text has to be the resume
// question as well.
bool resumeAsked() {
    auto dialog = DialogWithOkView::defaultView();
    return dialog->isShown() && dialog->lbText->text() == HomePageViewController::resumeText;
}

}  // namespace

using RunResumeTest = RunScreenTest;

TEST_F(RunResumeTest, ARunCutByAKillIsRebuiltAndContinuesUnderItsId) {
    device.server().reply("addSportsDiaryRecord", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // Steps of the morning before the run.
    walkSteps(500);
    startRun();
    fix(origin);
    // Only these 40 steps belong to the run. The 500 taken before Go must not turn up in the
    // restored count.
    walkSteps(40);
    // The fourth leg passes the first kilometre.
    kit::Coordinate last = walk(origin, 4, 300, 60);
    pauseRun();
    // Time spent paused does not count: the clock is later restored to 240 s, which is four legs
    // of 60 s.
    device.advance(2);
    // Id, distance and row count are copied now because relaunch() drops this screen and its
    // recorder.
    const std::int64_t runId = screen->recorder->startTimeTamp;
    const double distance = screen->recorder->meter.sumDistance;
    const std::size_t rowsBefore = rows().size();
    EXPECT_FALSE(resumeAsked());

    relaunch();
    fix(last);
    ASSERT_TRUE(resumeAsked());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_FALSE(resumeAsked());

    // Accepting only prepares the run: it is marked as resumed and no longer paused, but tracking
    // waits for Go.
    EXPECT_TRUE(screen->recorder->isResume);
    EXPECT_FALSE(screen->recorder->isRunning);
    EXPECT_EQ(screen->recorder->isPause, 0);
    EXPECT_FALSE(screen->btnGo->selected);
    EXPECT_EQ(screen->recorder->arraySportRecord.size(), rowsBefore);
    EXPECT_DOUBLE_EQ(screen->recorder->meter.sumDistance, distance);
    EXPECT_EQ(screen->recorder->steps.stepNumbers, 40);
    ASSERT_EQ(pinsTitled("起点").size(), 1u);
    EXPECT_EQ(pinsTitled("起点")[0]->coordinate, origin);
    // Four legs of 300 m make about 1200 m, which passes one kilometre and so leaves one stage
    // pin.
    EXPECT_EQ(pinsTitled("阶段").size(), 1u);
    // The clock shows the restored four minutes and stands still.
    EXPECT_EQ(screen->upTimeLab->timeCounted(), 240);
    device.advance(10);
    EXPECT_EQ(screen->upTimeLab->timeCounted(), 240);
    // The whole restored line is in view.
    ASSERT_TRUE(screen->track->polyLine);
    const kit::MapRect shown = screen->mapView->visibleMapRect();
    for (const kit::MapPoint& point : screen->track->polyLine->points()) {
        EXPECT_TRUE(point.x >= shown.minX() && point.x <= shown.maxX() && point.y >= shown.minY() &&
                    point.y <= shown.maxY());
    }

    startRun();
    EXPECT_EQ(screen->recorder->startTimeTamp, runId);
    // The four seconds of the countdown are not added to the restored time.
    EXPECT_EQ(screen->upTimeLab->timeCounted(), 240);
    walk(last, 1, 300, 60);
    pauseRun();
    stopRun();
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord"));
    auto sent = device.server().commands("addSportsDiaryRecord").at(0);
    EXPECT_EQ(sent.field("startTime"), std::to_string(runId));
    // The three added rows are the fix of the one new leg, the pause and the stop.
    EXPECT_EQ(nlohmann::json::parse(sent.field("record")).size(), rowsBefore + 3);
    // 240 s restored plus 60 s for the new leg, in milliseconds.
    EXPECT_EQ(sent.field("runTime"), "300000");
}

TEST_F(RunResumeTest, OnlyTheLoggedInUsersRunIsOffered) {
    writeRow({.sportCode = 1462143660000, .user = "2002", .where = origin, .isPause = 1});
    relaunch();
    EXPECT_FALSE(resumeAsked());

    // Storing another user does not touch the open screen; the relaunch builds one that looks for
    // that user's run.
    logIn("2002");
    relaunch();
    EXPECT_TRUE(resumeAsked());
}

// A logs out while running and B records a whole run: at A's next login A's run is offered,
// continues under its own id and is sent for A.
TEST_F(RunResumeTest, ARunCutByALogoutIsOfferedToItsUserAfterAnotherUsersRun) {
    device.server().reply("addSportsDiaryRecord", FakeReply::xml("<rs><rt>0</rt><sportId>5</sportId></rs>"));
    startRun();
    kit::Coordinate last = walk(origin, 2, 300, 60);
    // A's run is neither paused nor stopped before the logout, so its last row is that of a moving
    // run.
    const std::int64_t runOfA = screen->recorder->startTimeTamp;

    // The process lives on here: only the stored user changes and a new tab frame is opened.
    logIn("2002");
    openRunTab();
    fix(last);
    EXPECT_FALSE(resumeAsked());
    startRun();
    walk(last, 2, 300, 60);
    pauseRun();
    stopRun();
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 1));

    logIn(userId);
    openRunTab();
    fix(last);
    ASSERT_TRUE(resumeAsked());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    startRun();
    EXPECT_EQ(screen->recorder->startTimeTamp, runOfA);
    pauseRun();
    stopRun();
    // The count covers the whole test, so 2 means B's upload followed by A's.
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 2));
    const auto sent = device.server().commands("addSportsDiaryRecord");
    EXPECT_EQ(sent[0].field("userId"), "2002");
    EXPECT_EQ(sent[1].field("userId"), userId);
    EXPECT_EQ(sent[1].field("startTime"), std::to_string(runOfA));
}

// A file of the old layout keeps the user ids "007" and "7" alike as the number 7. Each run is
// offered, taken up and sent only for the user who ran it, under that user's exact id.
TEST_F(RunResumeTest, InAnOldFileUsers007And7AreOfferedOnlyTheirOwnRuns) {
    // The old file has to be in place before the relaunch that opens it.
    ASSERT_TRUE(OldTrackFile::write());
    logIn("007");
    relaunch();
    fix(origin);
    // 007's first run is refused; the second is cut by a kill.
    device.server().reply("addSportsDiaryRecord", FakeReply::xml("<rs><rt>1</rt></rs>"));
    startRun();
    kit::Coordinate last = walk(origin, 1, 300, 60);
    pauseRun();
    stopRun();
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 1));
    const std::string refusedRun = device.server().commands("addSportsDiaryRecord")[0].field("startTime");
    // The refusal brings up the shared dialog. Cancelling it leaves the run unsent, and its user
    // is asked about it again further down.
    ASSERT_TRUE(device.waitFor([] { return DialogWithOkView::defaultView()->isShown(); }));
    ASSERT_TRUE(device.ui().tap("cancelBtn"));
    device.advance(60);
    startRun();
    walk(last, 1, 300, 60);
    // Read while the run is still going, since the relaunch below takes the recorder away without
    // a pause or stop.
    const std::int64_t killedRun = screen->recorder->startTimeTamp;

    logIn("7");
    relaunch();
    // User 7 must see no question at all, neither to resume nor to resend; on failure the dialog's
    // text tells which one came up.
    EXPECT_FALSE(DialogWithOkView::defaultView()->isShown())
        << DialogWithOkView::defaultView()->lbText->text();
    fix(origin);
    startRun();
    // A run by user 7 gets an id of its own instead of continuing the one 007 left behind. It is
    // itself cut by the next relaunch, yet 007 is still offered the killed run.
    EXPECT_NE(screen->recorder->startTimeTamp, killedRun);

    logIn("007");
    relaunch();
    ASSERT_TRUE(resumeAsked());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    // The killed run had one leg of 60 s.
    EXPECT_EQ(screen->upTimeLab->timeCounted(), 60);
    // The same dialog goes straight on to its next question, the one about the refused run.
    ASSERT_EQ(DialogWithOkView::defaultView()->lbText->text(), HomePageViewController::resendText);
    // The reply is changed before the tap that triggers the upload; the test needs only the
    // request, not an answer.
    device.server().reply("addSportsDiaryRecord", FakeReply::stall());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", 2));
    const auto sent = device.server().commands("addSportsDiaryRecord")[1];
    EXPECT_EQ(sent.field("userId"), "007");
    EXPECT_EQ(sent.field("startTime"), refusedRun);
    for (const auto& row : nlohmann::json::parse(sent.field("record"))) {
        // The id has to be the text with its zeros; a number would have come back as 7.
        EXPECT_EQ(row["userId"], "007");
    }
    // The resume accepted earlier still stands after the resend question, so Go picks up the
    // killed run.
    startRun();
    EXPECT_EQ(screen->recorder->startTimeTamp, killedRun);
}

// An older version kept the run of user "007" under the number 7 and kept no owners. The runner who
// upgrades mid-run is the user stored when this version first opens the file: that user gets the
// run back when the file reads their id as 7, and it is sent under their exact id; anyone else is
// not offered it.
TEST_F(RunResumeTest, AnOlderVersionsUnfinishedRunIsOfferedToTheRunnerWhoUpgrades) {
    constexpr std::int64_t runId = 1462143660000;
    // Counts the uploads over all rounds, because the server's list of commands grows from round
    // to round.
    std::size_t uploads = 0;
    // As a number, "007" and " 7" both give 7, as leading zeros and spaces do not matter, while
    // "a7" does not read as 7 and "8" is another number.
    for (const auto& [storedUser, offered] :
         {std::pair{"007", true}, std::pair{" 7", true}, std::pair{"a7", false}, std::pair{"8", false}}) {
        SCOPED_TRACE(storedUser);
        // Each round writes the file anew, so the owner is settled afresh for the user of that
        // round. The second row is a pause at 290 m and 60000 ms, which is why the clock later
        // shows 60.
        ASSERT_TRUE(OldTrackFile::write(
            "INSERT INTO tbRecord (sportCode, userId, lat, lon, isPause, sumLoc, lastTime, lastPlace, "
            "sumTime, spare1, spare2, spare3, spare4) VALUES "
            "(1462143660000, '007', 31.2304, 121.4737, 0, 0, 1462143660000, '', 0, '0', '0.0', '0', ''), "
            "(1462143660000, '007', 31.2330, 121.4737, 1, 290, 1462143720000, '', 60000, '0', '0.0', '80', "
            "'')"));
        // The user must be stored before the relaunch, since the first opening of the file decides
        // whose run it is.
        logIn(storedUser);
        relaunch();
        ASSERT_EQ(resumeAsked(), offered);
        if (!offered) {
            continue;
        }
        device.server().reply("addSportsDiaryRecord", FakeReply::stall());
        ASSERT_TRUE(device.ui().tap("btnOK"));
        EXPECT_EQ(screen->upTimeLab->timeCounted(), 60);
        startRun();
        EXPECT_EQ(screen->recorder->startTimeTamp, runId);
        pauseRun();
        stopRun();
        ASSERT_TRUE(device.server().waitForCommands("addSportsDiaryRecord", ++uploads));
        const auto sent = device.server().commands("addSportsDiaryRecord").back();
        EXPECT_EQ(sent.field("userId"), storedUser);
        EXPECT_EQ(sent.field("startTime"), std::to_string(runId));
        const auto objects = nlohmann::json::parse(sent.field("record"));
        // Two rows from the old file plus the pause and the stop.
        EXPECT_EQ(objects.size(), 4u);
        for (const auto& row : objects) {
            EXPECT_EQ(row["userId"], storedUser);
        }
    }
}

TEST_F(RunResumeTest, ARowWrittenBeforeAnyFixIsNoPointOfTheLine) {
    constexpr std::int64_t runId = 1462143660000;
    // No position is given, so the row holds latitude and longitude 0, as a row written without a
    // fix does.
    writeRow({.sportCode = runId, .isPause = 1});
    writeRow({.sportCode = runId, .where = origin, .isPause = 0});
    // 300 m north and 300 m east are about 424 m along the diagonal, which is the distance stored
    // here.
    writeRow({.sportCode = runId, .where = at(300, 300), .isPause = 0, .sumLoc = 424, .sumTime = 60000});
    relaunch();
    ASSERT_TRUE(device.ui().tap("btnOK"));

    ASSERT_TRUE(screen->track->polyLine);
    // Three rows give two points. With the first one included, the line would start at 0, 0, far
    // from the run.
    EXPECT_EQ(screen->track->polyLine->points(),
              (std::vector<kit::MapPoint>{kit::MapProjection::mapPointForCoordinate(origin),
                                          kit::MapProjection::mapPointForCoordinate(at(300, 300))}));
    ASSERT_EQ(pinsTitled("起点").size(), 1u);
    EXPECT_EQ(pinsTitled("起点")[0]->coordinate, origin);
}

TEST_F(RunResumeTest, CancelKeepsTheOldRowsAndANewRunTakesANewId) {
    constexpr std::int64_t runId = 1462143660000;
    writeRow({.sportCode = runId, .where = origin, .steps = ""});
    relaunch();
    ASSERT_TRUE(device.ui().tap("cancelBtn"));
    // Cancelling is not remembered across a launch: the rows are unchanged, so the question
    // returns.
    relaunch();
    ASSERT_TRUE(resumeAsked());
    ASSERT_TRUE(device.ui().tap("cancelBtn"));

    fix(origin);
    startRun();
    EXPECT_NE(screen->recorder->startTimeTamp, runId);
    pauseRun();
    stopRun();
    relaunch();
    // Once a newer run has been recorded to its stop, the same user is not asked about the older
    // one any more.
    EXPECT_FALSE(resumeAsked());
    // The old run keeps its single row: the new run wrote under its own id and nothing was
    // deleted.
    EXPECT_EQ(
        FrameHandles::current().database->selectAllSportsDiaryRecordFromTable("tbRecord", runId)->size(), 1u);
}

// The profile tab takes the one confirmation dialog for its logout question, which the user
// cancels: that cancel answers nothing of the run tab, whose question comes back with the tab.
TEST_F(RunResumeTest, AResumeQuestionPushedAsideByTheLogoutQuestionIsAskedAgainWithTheRunTab) {
    constexpr std::int64_t runId = 1462143660000;
    writeRow({.sportCode = runId, .where = origin, .isPause = 1});
    relaunch();
    ASSERT_TRUE(resumeAsked());

    constexpr int profileTab = 3;
    showTab(profileTab);
    constexpr int logoutSection = 2;
    ASSERT_TRUE(device.ui().tapInRow("tableView", kit::IndexPath::forRow(0, logoutSection), "btnQuite"));
    // The dialog may still be shown here, but with the logout question in it.
    ASSERT_FALSE(resumeAsked());
    ASSERT_TRUE(device.ui().tap("cancelBtn"));
    // The cancel answered the logout question, so the resume question is still open and nothing
    // has been prepared.
    EXPECT_FALSE(screen->recorder->isResume);

    showTab(runTab);
    ASSERT_TRUE(resumeAsked());
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_TRUE(screen->recorder->isResume);
    startRun();
    EXPECT_EQ(screen->recorder->startTimeTamp, runId);
}

TEST_F(RunResumeTest, ALastRowWithoutStepsRestoresNone) {
    // An empty text in the steps column counts as no steps, so the restored number is 0.
    writeRow({.sportCode = 1462143660000, .where = origin, .steps = ""});
    relaunch();
    ASSERT_TRUE(device.ui().tap("btnOK"));
    EXPECT_EQ(screen->recorder->steps.stepNumbers, 0);
}

// The distance of the restored run, and whether its middle row carries the kilometre flag that
// becomes a pin.
struct ResumedDistance {
    double metres;
    bool passedAKilometre;
};

class ResumeReports : public RunResumeTest, public ::testing::WithParamInterface<ResumedDistance> {};

// Restoring a run speaks no report of its own: only a restored kilometre pin does, once.
TEST_P(ResumeReports, OnlyKilometrePinsSpeak) {
    const ResumedDistance& run = GetParam();
    constexpr std::int64_t runId = 1462143660000;
    constexpr std::int64_t sumTime = 420000;
    writeRow({.sportCode = runId, .where = origin, .sumTime = 1000});
    // This row lies 100 m before the end, so for the run of 1300 m the flag sits at 1200 m. The
    // last row carries no flag.
    writeRow({.sportCode = runId,
              .where = at(500, 500),
              .sumLoc = run.metres - 100,
              .sumTime = 300000,
              .kilometreFlag = run.passedAKilometre ? "1" : "0"});
    writeRow(
        {.sportCode = runId, .where = at(600, 600), .isPause = 1, .sumLoc = run.metres, .sumTime = sumTime});
    relaunch();
    // Cleared after the relaunch, so that the list holds only what restoring the run plays.
    kit::AudioPlayer::clearPlayedClips();
    ASSERT_TRUE(device.ui().tap("btnOK"));
    // Two minutes give a second or late report time to show up in the list.
    device.advance(120);

    std::vector<std::string> expected;
    if (run.passedAKilometre) {
        const auto& voices = screen->announcer.voiceArray();
        expected.push_back(voices.at(ReportOpening));
        // The report speaks the figures of the last row, 1300 m and 420 s, not the 1200 m and 300
        // s of the flagged one.
        for (int role : ProgressReport::clips(run.metres, sumTime / 1000)) {
            expected.push_back(voices.at(static_cast<std::size_t>(role)));
        }
    }
    // The whole list is compared, so an extra or repeated clip fails too; without a pin it must be
    // empty.
    EXPECT_EQ(kit::AudioPlayer::playedClips(), expected);
}

// One run short of a kilometre and without a flag, one beyond it with a flag.
INSTANTIATE_TEST_SUITE_P(Runs, ResumeReports,
                         ::testing::Values(ResumedDistance{700, false}, ResumedDistance{1300, true}));
