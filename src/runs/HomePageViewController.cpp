/*
 * Runs the tracking screen: it lays out map and panel, takes a run from Go through countdown,
 * pause and stop, and uploads the result. Location fixes enter through the map delegate calls, are
 * measured by the recorder's meter, saved as track rows, and then drawn on the map and the panel.
 * The recorder holds the run's state, which the clocks, the track and the questions all follow.
 * Upload answers and dialogs wait while a run is going and are let out at the stop. An unfinished
 * run can be restored at load and goes on at the next Go.
 */
#include "runs/HomePageViewController.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/UserTexts.h"
#include "runs/ClipRole.h"
#include "runs/CountdownView.h"
#include "runs/RecordDetailsViewController.h"
#include "runs/RunLocation.h"
#include "share/ZQThirdLogin.h"
#include "store/ZQFileCenter.h"
#include "ui/DialogWithOkView.h"
#include "ui/FrameHandles.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr double countdownTick = 1.0;
// Counted from the tap on Go. The countdown ends with its fourth one-second tick, so this step
// comes about two seconds after tracking has started.
constexpr double foldAfterGo = 6.0;
constexpr double stepsAfterPause = 1.0;
constexpr double stagesAfterCrossing = 1.0;
constexpr double reportAbove = 500.0;

}  // namespace

HomePageViewController::~HomePageViewController() {
    // These two timers are the ones the screen keeps. The other delays reach it through weak
    // closures and do nothing once it is gone.
    for (const auto& timer : {countdownTimer_, pauseStepsTimer_}) {
        if (timer) {
            timer->invalidate();
        }
    }
    if (mapView) {
        // The map was given this screen as its delegate, so the link is cut before the screen goes
        // away.
        mapView->delegate = nullptr;
    }
}

// The scene.

void HomePageViewController::loadView() {
    kit::ViewController::loadView();
    buildScene();
}

void HomePageViewController::buildScene() {
    using kit::Rect;
    using Screen = HomePageViewController;
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    kit::SceneBuilder scene(*this, *view());
    mapView = scene.add<kit::MapView>("mapView", Rect::make(0, 0, width, height));

    // Open, the panel reaches the screen's bottom behind the tab bar; the fold moves it down.
    const double panelHeight = RunPanel::unfoldedBottomWidth();
    timePanelView = scene.add("timePanelView", Rect::make(0, height - panelHeight, width, panelHeight));
    auto panelScene = scene.in(*timePanelView);
    timerLabel = panelScene.label("timerLabel", Rect::make(40, 40, 295, 70));
    lbSpeed = panelScene.label("lbSpeed", Rect::make(10, 150, 115, 40));
    lbDistance = panelScene.label("lbDistance", Rect::make(130, 150, 115, 40));
    lbCalore = panelScene.label("lbCalore", Rect::make(250, 150, 115, 40));

    // The strip's time and distance stand either side of Go.
    smallView = scene.add("smallView", Rect::make(0, height - 88, width, 38));
    auto stripScene = scene.in(*smallView);
    smallTimeLab = stripScene.label("smallTimeLab", Rect::make(20, 4, 120, 30));
    smallDistanceLab = stripScene.label("smallDistanceLab", Rect::make(width - 140, 4, 120, 30));
    // timerLabel and smallTimeLab only lend their frames to the counting clocks that makeClocks
    // puts in their place. smallDistanceLab is handed to the panel.
    for (kit::Label* label : {timerLabel, smallTimeLab, smallDistanceLab}) {
        label->hidden = true;
    }

    // The fold arrow keeps to the right, clear of Go whether the panel is open or folded.
    pointImg = scene.add<kit::ImageView>("pointImg", Rect::make(width - 45, height - 340, 30, 20));
    pointImg->setImageNamed("point_down");
    pointButton = scene.button("", Rect::make(width - 60, height - 345, 60, 30), "",
                               "doPointBtn:", &Screen::doPointBtn);

    // Half of the 60-point button lies either side of the middle: on a 375-wide screen it spans
    // 157.5 to 217.5.
    viewGO = scene.add("viewGO", Rect::make(width / 2 - 30, height - 110, 60, 60));
    btnGo = scene.in(*viewGO).button("btnGo", Rect::make(0, 0, 60, 60), "", "doBtnGo:", &Screen::doBtnGo);

    // This row covers the same band as viewGO, so the two are shown in turn: pause swaps them one
    // way, continue and stop the other way.
    viewPause = scene.add("viewPause", Rect::make(0, height - 110, width, 60));
    viewPause->hidden = true;
    auto pausedScene = scene.in(*viewPause);
    pausedScene.button("", Rect::make(60, 0, 60, 60), "", "doBtnContinue:", &Screen::doBtnContinue);
    pausedScene.button("", Rect::make(width - 120, 0, 60, 60), "", "doBtnStop:", &Screen::doBtnStop);

    scene.button("", Rect::make(15, 80, 40, 40), "", "doMyPosition:", &Screen::doMyPosition);
    btnShare =
        scene.button("btnShare", Rect::make(width - 55, 80, 40, 40), "", "doBtnShare:", &Screen::doBtnShare);
}

void HomePageViewController::viewDidLoad() {
    const std::shared_ptr<SKDatabase>& database = FrameHandles::current().database;
    // The recorder and the track come first, since the panel figures, the pin callback and the
    // resume question below all use them.
    recorder = std::make_unique<RunRecorder>(database);
    track = std::make_unique<RunTrackMap>(*mapView);
    track->onPinMade = kit::weakly(this, [](HomePageViewController& screen) { screen.reportOnNewPin(); });
    sharer = RunScreenShare::make(*this, *mapView);

    // Added after the scene is built, so the strip lies above the panel's labels.
    imgVWarning =
        kit::SceneBuilder(*this, *timePanelView)
            .add<kit::ImageView>("imgVWarning", kit::Rect::make(0, 0, kit::Screen::mainScreen().width(), 30));
    imgVWarning->hidden = true;

    // The clocks must exist before the panel is made, because upSmallLab is among the views passed
    // to it.
    makeClocks();
    panel = RunPanel::make({mapView, pointButton, timePanelView, lbSpeed, lbDistance, lbCalore,
                            smallDistanceLab, upSmallLab, pointImg, imgVWarning});
    locationManager = RunLocation::startBackgroundUpdates();
    locService = RunLocation::startService(*mapView, this);
    updatePanel();
    uploads = std::make_unique<RunUploadQueue>(database, *this);
    // No question or message of any screen stands over a run going here.
    SharedDialogView::keepClear(view(), [screen = weakAs<HomePageViewController>()] {
        // The closure keeps only a weak pointer, and a screen that is gone counts as having no run
        // going.
        auto shown = screen.lock();
        return shown && shown->isRunGoing();
    });
    // An unfinished run is one that never reached its stop; the runs offered below were stopped
    // but their upload was not confirmed. The resume question is put first.
    if (!isEndLastSportEvent()) {
        askToResume();
    }
    offerUnconfirmedRuns();
}

void HomePageViewController::makeClocks() {
    upTimeLab = RunPanel::addClock(*timePanelView, "upTimeLab", timerLabel->frame(), 53);
    // The frame taken from timerLabel is centred on 187.5, the middle of a 375-wide screen. On one
    // 414 wide the clock has to move to 207; its height on the panel stays.
    upTimeLab->setCenter({kit::Screen::mainScreen().width() / 2, upTimeLab->center().y});
    upSmallLab = RunPanel::addClock(*smallView, "upSmallLab", smallTimeLab->frame(), 20);
    upSmallLab->hidden = true;
}

void HomePageViewController::viewWillAppear(bool) {
    mapView->viewWillAppear();
    // Set on each appearance, because viewWillDisappear clears both delegates when no run is
    // going.
    mapView->delegate = this;
    locService->delegate = this;
    // Its toast (an outdated WeChat) is the run screen's own: told over a run going.
    ZQShowMessage::tellFrom(*view(), [this] {
        if (!ZQThirdLogin::defaultThirdLoginManager()->checkWX()) {
            btnShare->hidden = true;
        }
    });
    announcer.loadVoiceArray();
    updateViewConstraints();
}

// Another tab or screen in front: no fixes reach the screen until it is shown again, unless a
// run is going, whose track must not miss what is run meanwhile.
void HomePageViewController::viewWillDisappear(bool) {
    mapView->viewWillDisappear();
    if (isRunGoing()) {
        return;
    }
    mapView->delegate = nullptr;
    locService->delegate = nullptr;
}

// From Go (the countdown included) to stop.
bool HomePageViewController::isRunGoing() const {
    // Either sign is enough. The button is selected at the tap on Go, before tracking starts, and
    // stays selected through a pause; only doBtnStop clears it.
    return recorder->isRunning || btnGo->selected;
}

void HomePageViewController::updateViewConstraints() {
    panel->updateViewConstraints();
}

// Go, pause, continue, stop.

void HomePageViewController::doBtnGo() {
    // The same button starts and pauses, and being selected means a run is already going.
    if (btnGo->selected) {
        pause();
        return;
    }
    recorder->beginRun();
    // A resumed run keeps the time and figures resumePanelInfo has put on the panel.
    if (!recorder->isResume) {
        startFromZero();
    }
    showCountdownView();
    btnGo->selected = true;
    afterDelay(foldAfterGo, &HomePageViewController::doPointBtn);
}

void HomePageViewController::pause() {
    announcer.announce(PauseAnnouncement);
    viewPause->hidden = false;
    viewGO->hidden = true;
    // The clocks stop before the reading is taken, so the time handed to the recorder is the time
    // left standing on the screen.
    pauseClocks();
    recorder->pause(reading());
    pauseStepsTimer_ = afterDelay(stepsAfterPause, &HomePageViewController::getStopSteopNumbers);
}

void HomePageViewController::doBtnContinue() {
    announcer.announce(ContinueAnnouncement);
    // Continuing within the delay after a pause drops the pending closeSegment call, which would
    // otherwise fall into the running part.
    cancelPauseSteps();
    // Read before the clocks start again, so this still gives the time at which the run was
    // paused.
    recorder->continueRun(reading());
    viewPause->hidden = true;
    viewGO->hidden = false;
    startClocks();
}

void HomePageViewController::doBtnStop() {
    viewPause->hidden = true;
    viewGO->hidden = false;
    // Cleared before the uploads, held steps and questions below, which go by isRunGoing and would
    // still find a run going.
    btnGo->selected = false;
    cancelPauseSteps();
    // The stop button sits in the row that only pause reveals, so the clocks already stand still
    // and the reading holds the paused time.
    recorder->stop(reading());
    stopTrack();
    // Must follow the recorder's stop, so that the last row is the one belonging to the finished
    // run. That row is what the upload, and a later resend, work from.
    requestAddSportsDiaryRecordWith(lastTrackRow());
    releaseHeldSteps();
    // Questions kept back by the keepClear condition are looked at again, now that it no longer
    // reports a run going.
    SharedDialogView::reconsiderEvery();
}

void HomePageViewController::showCountdownView() {
    // The view shows 3 at once and the first tick writes 3 again. Ticks two and three show 2 and
    // 1, and the fourth finds 0 and starts the run, four seconds after Go.
    countdown = 3;
    CountdownView::defaultView()->showInView(view());
    // A tap during the countdown would pause a run that has not started yet.
    btnGo->enabled = false;
    countdownTimer_ = kit::Timer::scheduled(
        countdownTick, true,
        kit::weakly(this, [](HomePageViewController& screen, kit::Timer&) { screen.doCountdownTimer(); }));
}

void HomePageViewController::doCountdownTimer() {
    if (countdown != 0) {
        CountdownView::defaultView()->lbCountdown->setText(std::to_string(countdown));
        --countdown;
        return;
    }
    // The id is fixed before startTrack begins the tracking.
    recorder->fixRunId();
    CountdownView::defaultView()->dismissView();
    btnGo->enabled = true;
    startTrack();
    countdownTimer_->invalidate();
    countdownTimer_.reset();
}

void HomePageViewController::startTrack() {
    announcer.announce(StartAnnouncement);
    // A resumed run keeps the line and pins that resumeSprotRecordInfo has drawn; only a new run
    // starts on an empty map.
    if (!recorder->isResume) {
        clean();
        track->trail = 0;
    }
    recorder->startTracking();
    RunLocation::restartForTracking(*locService, *mapView);
    startClocks();
}

void HomePageViewController::stopTrack() {
    pauseClocks();
    track->trail = 1;
    // Without any fix there is no place for an end point, and the track is left as it is.
    if (recorder->meter.preLocation) {
        track->endAt(recorder->meter.preLocation->coordinate);
    }
}

// From Go, a new run's clocks and figures read zero, not the last run's until its first fix.
void HomePageViewController::startFromZero() {
    upTimeLab->reset();
    upSmallLab->reset();
    updatePanel();
}

void HomePageViewController::clean() {
    track->clean();
}

void HomePageViewController::getStopSteopNumbers() {
    // Here the timer has already fired, so this only lets go of it. The work is closing the
    // recorder's current segment once the pause has lasted the delay.
    cancelPauseSteps();
    recorder->closeSegment();
}

void HomePageViewController::cancelPauseSteps() {
    if (pauseStepsTimer_) {
        pauseStepsTimer_->invalidate();
        pauseStepsTimer_.reset();
    }
}

void HomePageViewController::startClocks() {
    upTimeLab->start();
    upSmallLab->start();
}

void HomePageViewController::pauseClocks() {
    upTimeLab->pause();
    upSmallLab->pause();
}

std::shared_ptr<kit::Timer> HomePageViewController::afterDelay(double seconds,
                                                               void (HomePageViewController::*step)()) {
    // Only pause keeps the returned timer, to be able to cancel it. The fold after Go and the
    // stage drawing after a crossing cannot be called off, and run even if the run is stopped
    // meanwhile, as long as the screen lives.
    return kit::Timer::scheduled(
        seconds, false,
        kit::weakly(this, [step](HomePageViewController& screen, kit::Timer&) { (screen.*step)(); }));
}

// Track rows.

RunRecorder::Reading HomePageViewController::reading() const {
    // The location is empty until the first fix arrives, and the recorder is handed it in that
    // state.
    return {nowLocation, upTimeLab->timeCounted()};
}

void HomePageViewController::saveSportsDiaryToDB(std::int32_t kilometreFlag) {
    recorder->writeRow(reading(), kilometreFlag);
}

std::shared_ptr<SportsDiaryRecordInfo> HomePageViewController::lastTrackRow() const {
    return recorder->lastRow();
}

// Fixes and the track.

void HomePageViewController::didUpdateUserLocation(const kit::UserLocation& userLocation) {
    const kit::Location& fix = userLocation.location;
    // The first fix becomes the reference that distance is measured from, and moves the map to the
    // user once. Later fixes leave the visible region alone here.
    if (!nowLocation) {
        recorder->meter.preLocation = fix;
        RunLocation::showRegionAround(*mapView, fix.coordinate, true);
    }
    mapView->updateLocationData(userLocation);
    nowLocation = fix;
    // Fixes are still taken while paused, adding no distance.
    if (recorder->isRunning && recorder->meter.movedFromReference(fix)) {
        startTrailRouteWithCLLocation(fix);
    }
}

void HomePageViewController::didUpdateUserHeading(const kit::UserLocation& userLocation) {
    mapView->updateLocationData(userLocation);
}

void HomePageViewController::didFailToLocateUserWithError(const kit::LocationError&) {
    panel->showGpsWarning();
}

void HomePageViewController::startTrailRouteWithCLLocation(const kit::Location& fix) {
    // A larger horizontalAccuracy means a less exact fix. Such a fix is turned away before the
    // meter sees it, so the next good one is still measured from the last reference.
    if (fix.horizontalAccuracy > TrackMeter::worstAccuracy) {
        panel->showGpsWarning();
        return;
    }
    panel->hideWarning();
    // Taken before the row is saved and the line drawn: the panel and the report spoken for a new
    // pin both read sumTime.
    recorder->sumTime = upTimeLab->timeCounted();
    TrackMeter::Step step =
        recorder->meter.measure(fix, track->startPoint != nullptr, recorder->isPause == 1);
    if (step.outcome != TrackMeter::Outcome::Accepted) {
        return;
    }
    // The row is written with its kilometre flag first, because drawStagePoints later reads the
    // run's rows back to place the pins.
    saveSportsDiaryToDB(step.crossedKilometre ? 1 : 0);
    if (step.crossedKilometre) {
        afterDelay(stagesAfterCrossing, &HomePageViewController::drawStagePoints);
    }
    track->drawWalkPolylineBy(recorder->meter.locationArrayM);
    updatePanel();
}

// A kilometre pin of a tracked run past half a kilometre starts a spoken report.
void HomePageViewController::reportOnNewPin() {
    const RunRecorder& run = *recorder;
    // The distance test is strict, so exactly 500 gives no report. A time of 0 shuts out the start
    // pin of a resumed run, which is made before the figures are restored.
    if (run.sumTime != 0 && run.meter.sumDistance > reportAbove && run.isPause != notRunning) {
        announcer.startReport(run.meter.sumDistance, run.sumTime);
    }
}

void HomePageViewController::drawStagePoints() {
    // With no row there is no run to look up, and the track gets an empty list.
    auto last = lastTrackRow();
    track->drawStagePoints(last ? recorder->rowsOf(last->sportCode.intValue()) : SKDatabase::Records{});
}

std::shared_ptr<kit::AnnotationView> HomePageViewController::viewForAnnotation(
    kit::MapView&, const std::shared_ptr<kit::PointAnnotation>& annotation) {
    return track->viewForAnnotation(annotation);
}

std::shared_ptr<kit::PolylineView> HomePageViewController::viewForOverlay(
    kit::MapView&, const std::shared_ptr<kit::Polyline>& polyline) {
    return RunTrackMap::viewForOverlay(polyline);
}

// The panel.

void HomePageViewController::updatePanel() {
    // Shows what the recorder holds, so callers must change its distance or time before calling
    // this.
    panel->updatePanel(recorder->meter.sumDistance, recorder->sumTime);
}

void HomePageViewController::doMyPosition() {
    RunLocation::showRegionAround(*mapView, locService->userLocation().location.coordinate, true);
}

void HomePageViewController::doPointBtn() {
    panel->doPointBtn();
}

// Upload of the stopped run.

void HomePageViewController::requestAddSportsDiaryRecordWith(
    const std::shared_ptr<SportsDiaryRecordInfo>& row) {
    uploads->send(row);
}

// An upload's answer may come while a newer run is going: it waits for that run's stop, so no
// question or screen of an earlier run stands over the running one.
void HomePageViewController::runUploadConfirmed(const std::shared_ptr<ZQSportInfo>& reply) {
    afterTheRunningRun([reply](HomePageViewController& screen) {
        screen.panel->hideWarning();
        // Stored before the segue is performed, since prepareForSegue reads sportInfo to fill the
        // details screen.
        screen.sportInfo = reply;
        screen.performSegueWithIdentifier(detailsSegue, screen.sportInfo);
    });
}

void HomePageViewController::runUploadFailed(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow,
                                             const std::shared_ptr<ZQSportInfo>& reply) {
    afterTheRunningRun([stopRow, reply](HomePageViewController& screen) {
        // A reply here means the server answered but did not take the run; none means no usable
        // answer came, which is shown as a weak network. Either way the run is offered for sending
        // again.
        if (reply) {
            screen.panel->hideWarning();
            screen.sportInfo = reply;
        } else {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
            screen.panel->showNetworkWarning();
        }
        screen.offerResend(stopRow);
    });
}

void HomePageViewController::afterTheRunningRun(Step step) {
    // With no run going the step is carried out at once, inside this call; otherwise it waits in
    // the list until doBtnStop releases it.
    if (isRunGoing()) {
        heldUntilStop_.push_back(std::move(step));
        return;
    }
    step(*this);
}

void HomePageViewController::releaseHeldSteps() {
    // The list is moved out before it is walked. A step that holds back a new one then adds to the
    // emptied member, not to the vector being looped over.
    auto held = std::move(heldUntilStop_);
    heldUntilStop_.clear();
    for (const Step& step : held) {
        step(*this);
    }
}

// The run that failed is sent again, even when another run has written rows since.
void HomePageViewController::offerResend(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow) {
    askOverTheScreen(resendText, kit::weakly(this, [stopRow](HomePageViewController& screen) {
                         screen.requestAddSportsDiaryRecordWith(stopRow);
                     }));
}

// Asked while a run goes, it waits for the stop like every other question.
void HomePageViewController::askOverTheScreen(std::string text, std::function<void()> onOK) {
    DialogWithOkView::defaultView()->ask(view(), std::move(text), std::move(onOK));
}

// Runs whose upload was refused or cut off with the application are offered at the next start.
void HomePageViewController::offerUnconfirmedRuns() {
    // Only the current user's runs are offered, each with a question of its own that keeps its own
    // stop row.
    for (const auto& stopRow :
         uploads->unconfirmedRuns().stopRowsOf(ZQFileCenter::sharedFileCenter().currentUserId().text())) {
        offerResend(stopRow);
    }
}

void HomePageViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    // Other segues pass through untouched, and without a stored summary the details screen would
    // have nothing to show.
    if (segue.identifier() != detailsSegue || !sportInfo) {
        return;
    }
    kit::ViewController* destination = segue.destination().get();
    if (auto* details = dynamic_cast<RecordDetailsViewController*>(destination)) {
        details->setPassInfo(sportInfo);
    }
}

// Resume.

bool HomePageViewController::isEndLastSportEvent() const {
    return !recorder->hasUnfinishedRunOf(ZQFileCenter::sharedFileCenter().currentUserId().text());
}

void HomePageViewController::askToResume() {
    askOverTheScreen(resumeText, kit::weakly(this, [](HomePageViewController& screen) {
                         // These changes wait for the OK, so an unanswered question leaves the
                         // recorder as it was. isResume is what later keeps doBtnGo from zeroing
                         // the figures and startTrack from clearing the map.
                         screen.recorder->isPause = 0;
                         screen.recorder->isResume = true;
                         screen.track->trail = 0;
                         screen.resumeSprotRecordInfo();
                     }));
}

void HomePageViewController::resumeSprotRecordInfo() {
    auto last = recorder->restoreLastRun();
    // Nothing restored means nothing to draw, and the panel keeps its present figures.
    if (!last) {
        return;
    }
    // The start pin is made before the figures are back, so it speaks no report: only the
    // kilometre pins of a run past half a kilometre do.
    track->drawWalkPolylineBy(recorder->meter.locationArrayM);
    track->fitPolyLine();
    // The figures have to be back before resumePanelInfo, which copies sumTime into the clocks and
    // the distance onto the panel.
    recorder->restoreFigures(*last);
    resumePanelInfo();
    drawStagePoints();
}

// The clocks show the restored time and stand still until Go.
void HomePageViewController::resumePanelInfo() {
    for (kit::StopwatchLabel* clock : {upTimeLab, upSmallLab}) {
        // The reset keeps the restored time from being added to anything counted before. A run
        // saved at 754 seconds then stands at 754 until startClocks lets it count on from there.
        clock->reset();
        clock->start();
        clock->addTimeCounted(recorder->sumTime);
        clock->pause();
    }
    updatePanel();
}

void HomePageViewController::doBtnShare() {
    sharer->doBtnShare();
}
