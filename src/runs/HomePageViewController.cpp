#include "runs/HomePageViewController.h"

#include "runs/StageFlagView.h"

#include <cmath>
#include <cstdio>

#include "account/ZQThirdLogin.h"
#include "app/AppDelegate.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/services/MapProjection.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/Utf16.h"
#include "runs/ClipRole.h"
#include "runs/CountdownView.h"
#include "runs/RecordDetailsViewController.h"
#include "runs/RunFigures.h"
#include "runs/RunPicture.h"
#include "runs/RunSharePicture.h"
#include "runs/SportShareSender.h"
#include "runs/StepCounter.h"
#include "runs/TrackRowReader.h"
#include "share/VTShareManager.h"
#include "store/ZQFileCenter.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr double countdownTick = 1.0;
constexpr double foldAfterGo = 6.0;
constexpr double stepsAfterPause = 1.0;
constexpr double stagesAfterCrossing = 1.0;
constexpr double foldSeconds = 0.3;
constexpr double reportAbove = 500.0;
// Degrees of the region shown around a position, in the map library's single precision.
constexpr float regionSpan = 0.01f;
constexpr const char* pinReuseIdentifier = "myAnnotation";
// The restored track is shown a little wider than its box.
constexpr double resumeZoomOut = 0.3;

kit::Color rgb(int red, int green, int blue) {
    return kit::Color::rgba(red / 255.0, green / 255.0, blue / 255.0);
}

// The layout scales by width / 375 in single precision.
float layoutScale() {
    return static_cast<float>(kit::Screen::mainScreen().width()) / 375.0f;
}

std::int64_t wholeMilliseconds(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds)) * 1000;
}

std::string altitudeText(double metres) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", metres);
    return text;
}

kit::Value columnsOf(const SportsDiaryRecordInfo& row) {
    return kit::Value(kit::Value::Dictionary{
        {"sportCode", row.sportCode},
        {"userId", row.userId},
        {"lat", row.lat},
        {"lon", row.lon},
        {"isPause", row.isPause},
        {"sumLoc", row.sumLoc},
        {"lastTime", row.lastTime},
        {"lastPlace", row.lastPlace},
        {"sumTime", row.sumTime},
        {"spare1", row.spare1},
        {"spare2", row.spare2},
        {"spare3", row.spare3},
        {"spare4", row.spare4},
    });
}

kit::Value currentUserId() {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    return user ? user->userId : kit::Value();
}

}  // namespace

HomePageViewController::~HomePageViewController() {
    for (const auto& timer : {countdownTimer_, pauseStepsTimer_}) {
        if (timer) {
            timer->invalidate();
        }
    }
    if (mapView) {
        mapView->delegate = nullptr;
    }
}

// The scene.

void HomePageViewController::loadView() {
    kit::ViewController::loadView();
    buildScene();
}

kit::Button* HomePageViewController::addButton(kit::View& parent, const std::string& name,
                                               const std::string& actionName,
                                               void (HomePageViewController::*action)(), kit::Rect frame) {
    auto button = kit::View::make<kit::Button>(frame);
    button->identifier = name;
    button->addTarget(actionName, kit::weakly(this, [action](HomePageViewController& screen, kit::Control&) {
                          (screen.*action)();
                      }));
    parent.addSubview(button);
    return button.get();
}

kit::Label* HomePageViewController::addLabel(kit::View& parent, const std::string& name, kit::Rect frame) {
    auto label = kit::View::named(name, kit::View::make<kit::Label>(frame));
    parent.addSubview(label);
    return label.get();
}

void HomePageViewController::buildScene() {
    using kit::Rect;
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    kit::View& root = *view();

    auto map = kit::View::named("mapView", kit::View::make<kit::MapView>(Rect::make(0, 0, width, height)));
    root.addSubview(map);
    mapView = map.get();

    auto panel = kit::View::named("timePanelView", kit::View::make(Rect::make(0, height - 317, width, 268)));
    root.addSubview(panel);
    timePanelView = panel.get();
    timerLabel = addLabel(*panel, "timerLabel", Rect::make(40, 40, 295, 70));
    timerLabel->hidden = true;
    lbSpeed = addLabel(*panel, "lbSpeed", Rect::make(10, 150, 115, 40));
    lbDistance = addLabel(*panel, "lbDistance", Rect::make(130, 150, 115, 40));
    lbCalore = addLabel(*panel, "lbCalore", Rect::make(250, 150, 115, 40));

    auto strip = kit::View::named("smallView", kit::View::make(Rect::make(0, height - 88, width, 38)));
    root.addSubview(strip);
    smallView = strip.get();
    smallTimeLab = addLabel(*strip, "smallTimeLab", Rect::make(20, 4, 150, 30));
    smallTimeLab->hidden = true;
    smallDistanceLab = addLabel(*strip, "smallDistanceLab", Rect::make(200, 4, 150, 30));
    smallDistanceLab->hidden = true;

    auto arrow = kit::View::named(
        "pointImg", kit::View::make<kit::ImageView>(Rect::make(width / 2 - 15, height - 340, 30, 20)));
    arrow->setImageNamed("point_down");
    root.addSubview(arrow);
    pointImg = arrow.get();
    addButton(root, "", "doPointBtn:", &HomePageViewController::doPointBtn,
              Rect::make(width / 2 - 30, height - 345, 60, 30));

    auto go = kit::View::named("viewGO", kit::View::make(Rect::make(0, height - 110, width, 60)));
    root.addSubview(go);
    viewGO = go.get();
    btnGo = addButton(*go, "btnGo", "doBtnGo:", &HomePageViewController::doBtnGo,
                      Rect::make(width / 2 - 30, 0, 60, 60));

    auto paused = kit::View::named("viewPause", kit::View::make(Rect::make(0, height - 110, width, 60)));
    paused->hidden = true;
    root.addSubview(paused);
    viewPause = paused.get();
    addButton(*paused, "", "doBtnContinue:", &HomePageViewController::doBtnContinue,
              Rect::make(60, 0, 60, 60));
    addButton(*paused, "", "doBtnStop:", &HomePageViewController::doBtnStop,
              Rect::make(width - 120, 0, 60, 60));

    addButton(root, "", "doMyPosition:", &HomePageViewController::doMyPosition, Rect::make(15, 80, 40, 40));
    btnShare = addButton(root, "btnShare", "doBtnShare:", &HomePageViewController::doBtnShare,
                         Rect::make(width - 55, 80, 40, 40));
}

void HomePageViewController::viewDidLoad() {
    bottomWidth = unfoldedBottomWidth();
    timeWidth = 0;
    appDel = AppDelegate::shared();

    auto warning = kit::View::named("imgVWarning", kit::View::make<kit::ImageView>(kit::Rect::make(
                                                       0, 0, kit::Screen::mainScreen().width(), 30)));
    warning->hidden = true;
    timePanelView->addSubview(warning);
    imgVWarning = warning.get();

    makeClocks();
    setUpLocation();
    updatePanel();
    steps.stepNumbers = 0;
    questions = QuestionSequence::make(view());
    uploads = std::make_unique<RunUploadQueue>(appDel ? appDel->skdatabase : nullptr, *this);
    if (!isEndLastSportEvent()) {
        askToResume();
    }
    offerUnconfirmedRuns();
}

void HomePageViewController::makeClocks() {
    const kit::Color clockColor = rgb(253, 85, 3);
    auto big = kit::View::named("upTimeLab", kit::View::make<kit::StopwatchLabel>(timerLabel->frame()));
    big->setCenter({kit::Screen::mainScreen().width() / 2, big->center().y});
    big->textColor = clockColor;
    big->fontName = "Haettenschweiler";
    big->fontSize = 53;
    big->textAlignment = kit::TextAlignment::Center;
    timePanelView->addSubview(big);
    upTimeLab = big.get();

    auto small = kit::View::named("upSmallLab", kit::View::make<kit::StopwatchLabel>(smallTimeLab->frame()));
    small->textColor = clockColor;
    small->fontName = "Haettenschweiler";
    small->fontSize = 20;
    small->textAlignment = kit::TextAlignment::Center;
    small->hidden = true;
    smallView->addSubview(small);
    upSmallLab = small.get();
}

void HomePageViewController::setUpLocation() {
    locationManager = std::make_unique<kit::LocationManager>();
    locationManager->requestAlwaysAuthorization();
    locationManager->allowsBackgroundLocationUpdates = true;
    locationManager->pausesLocationUpdatesAutomatically = false;
    locationManager->startUpdatingLocation();

    locService = std::make_unique<kit::LocationService>();
    locService->delegate = this;
    kit::LocationService::setLocationDesiredAccuracy(kit::LocationAccuracy::best);

    mapView->rotateEnabled = true;
    mapView->updateLocationViewWithParam({false, false, 0, 0});

    locService->stopUserLocationService();
    mapView->setShowsUserLocation(false);
    mapView->setUserTrackingMode(kit::MapView::UserTrackingMode::Follow);
    mapView->setShowsUserLocation(true);
    locService->startUserLocationService();
}

void HomePageViewController::viewWillAppear(bool) {
    mapView->viewWillAppear();
    mapView->delegate = this;
    locService->delegate = this;
    if (!ZQThirdLogin::defaultThirdLoginManager()->checkWX()) {
        btnShare->hidden = true;
    }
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
    return isRunning || btnGo->selected;
}

void HomePageViewController::updateViewConstraints() {
    mapBottomWidth = bottomWidth;
    pointBottomWidth = bottomWidth;
    timeBottomWidth = timeWidth;
}

double HomePageViewController::unfoldedBottomWidth() const {
    const double width = kit::Screen::mainScreen().width();
    double unfolded = layoutScale() * 317;
    if (width == 320) {
        unfolded -= 10;
    } else if (width != 375) {
        unfolded += 10;
    }
    return unfolded;
}

// Go, pause, continue, stop.

void HomePageViewController::doBtnGo() {
    if (btnGo->selected) {
        pause();
        return;
    }
    steps.beginRun(stepCount(), isResume);
    showCountdownView();
    btnGo->selected = true;
    if (!isResume) {
        arraySportRecord.clear();
    }
    afterDelay(foldAfterGo, &HomePageViewController::doPointBtn);
}

void HomePageViewController::pause() {
    announcer.announce(PauseAnnouncement);
    isPause = 1;
    viewPause->hidden = false;
    viewGO->hidden = true;
    isRunning = true;
    pauseClocks();
    saveSportsDiaryToDB();
    pauseStepsTimer_ = afterDelay(stepsAfterPause, &HomePageViewController::getStopSteopNumbers);
}

void HomePageViewController::doBtnContinue() {
    isPause = 0;
    announcer.announce(ContinueAnnouncement);
    // A continue within the second after the pause closes the paused segment first.
    getStopSteopNumbers();
    steps.beginSegment(stepCount());
    saveSportsDiaryToDB();
    viewPause->hidden = true;
    viewGO->hidden = false;
    isRunning = true;
    startClocks();
}

void HomePageViewController::doBtnStop() {
    viewPause->hidden = true;
    viewGO->hidden = false;
    btnGo->selected = false;
    isPause = notRunning;
    // A stop within the second after the pause keeps the last segment's steps.
    getStopSteopNumbers();
    saveStopRowToDB();
    stopTrack();
    requestAddSportsDiaryRecordWith(lastTrackRow());
}

void HomePageViewController::showCountdownView() {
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
    fixRunId();
    CountdownView::defaultView()->dismissView();
    btnGo->enabled = true;
    startTrack();
    countdownTimer_->invalidate();
    countdownTimer_.reset();
}

// A resumed run keeps the id of its rows; a new run is named by its start.
void HomePageViewController::fixRunId() {
    auto last = lastTrackRow();
    if (last && isPause != notRunning) {
        startTimeTamp = last->sportCode.intValue();
    } else {
        startTimeTamp = wholeMilliseconds(kit::RunLoop::main().now());
    }
}

void HomePageViewController::startTrack() {
    announcer.announce(StartAnnouncement);
    isRunning = true;
    isPause = 0;
    if (!isResume) {
        clean();
        sumTime = 0;
        trail = 0;
    }
    restartLocationForTracking();
    if (!isResume) {
        upTimeLab->reset();
        upSmallLab->reset();
    }
    startClocks();
}

void HomePageViewController::stopTrack() {
    isRunning = false;
    isPause = notRunning;
    isResume = false;
    arraySportRecord.clear();
    pauseClocks();
    trail = 1;
    if (startPoint && meter.preLocation) {
        endPoint = creatPointWithLocaiton(meter.preLocation->coordinate, "终点");
    }
}

void HomePageViewController::clean() {
    // A new run is measured from its own first fix, not from where the last run ended.
    meter.restart();
    for (auto* pin : {&startPoint, &endPoint}) {
        if (*pin) {
            mapView->removeAnnotation(*pin);
            pin->reset();
        }
    }
    if (polyLine) {
        mapView->removeOverlay(polyLine);
        polyLine.reset();
    }
    mapView->removeAnnotations(arrayAnnotations);
    arrayAnnotations.clear();
}

void HomePageViewController::getStopSteopNumbers() {
    if (pauseStepsTimer_) {
        pauseStepsTimer_->invalidate();
        pauseStepsTimer_.reset();
    }
    steps.endSegment(stepCount());
}

RunStepAccount::Count HomePageViewController::stepCount() {
    return StepCounter::defaultStepCounter().count();
}

void HomePageViewController::restartLocationForTracking() {
    locService->stopUserLocationService();
    kit::LocationService::setLocationDistanceFilter(TrackMeter::shortestStep);
    locService->startUserLocationService();
    mapView->setUserTrackingMode(kit::MapView::UserTrackingMode::None);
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
    return kit::Timer::scheduled(
        seconds, false,
        kit::weakly(this, [step](HomePageViewController& screen, kit::Timer&) { (screen.*step)(); }));
}

// Track rows.

SportsDiaryRecordInfo HomePageViewController::setupSportsDiaryRecordInfo(std::int32_t kilometreFlag) {
    SportsDiaryRecordInfo row;
    row.sportCode = static_cast<long long>(startTimeTamp);
    row.userId = currentUserId().text();
    if (nowLocation) {
        row.lat = nowLocation->coordinate.latitude;
        row.lon = nowLocation->coordinate.longitude;
    }
    row.isPause = isPause;
    row.sumLoc = meter.sumDistance;
    row.lastTime = static_cast<long long>(wholeMilliseconds(kit::RunLoop::main().now()));
    row.lastPlace = "";
    row.sumTime = static_cast<long long>(upTimeLab->timeCounted() * 1000);
    row.spare1 = std::to_string(kilometreFlag);
    row.spare2 = altitudeText(nowLocation ? nowLocation->altitude : 0.0);
    row.spare3 = std::to_string(steps.stepsSoFar(stepCount()));
    row.spare4 = "";
    return row;
}

void HomePageViewController::saveSportsDiaryToDB(std::int32_t kilometreFlag) {
    if (!appDel || !appDel->skdatabase) {
        kit::Log::line("run screen: no run-track database, row not written");
        return;
    }
    appDel->skdatabase->insertDictionary(columnsOf(setupSportsDiaryRecordInfo(kilometreFlag)), trackTable);
}

void HomePageViewController::saveStopRowToDB() {
    if (!appDel || !appDel->skdatabase) {
        kit::Log::line("run screen: no run-track database, stop row not written");
        return;
    }
    appDel->skdatabase->insertDictionaryMarkingUnconfirmed(columnsOf(setupSportsDiaryRecordInfo()), trackTable);
}

std::shared_ptr<SportsDiaryRecordInfo> HomePageViewController::lastTrackRow() const {
    return appDel && appDel->skdatabase ? appDel->skdatabase->selectLastSportsDiaryRecordFromTable(trackTable)
                                        : nullptr;
}

// Fixes and the track.

void HomePageViewController::didUpdateUserLocation(const kit::UserLocation& userLocation) {
    const kit::Location& fix = userLocation.location;
    if (!nowLocation) {
        meter.preLocation = fix;
        showRegionAround(fix.coordinate, true);
    }
    mapView->updateLocationData(userLocation);
    nowLocation = fix;
    // Fixes are still taken while paused: only the clocks stop.
    if (isRunning && meter.movedFromReference(fix)) {
        startTrailRouteWithCLLocation(fix);
    }
}

void HomePageViewController::didUpdateUserHeading(const kit::UserLocation& userLocation) {
    mapView->updateLocationData(userLocation);
}

void HomePageViewController::didFailToLocateUserWithError(const kit::LocationError&) {
    showGpsWarning();
}

void HomePageViewController::startTrailRouteWithCLLocation(const kit::Location& fix) {
    if (fix.horizontalAccuracy > TrackMeter::worstAccuracy) {
        showGpsWarning();
        return;
    }
    hideWarning();
    sumTime = upTimeLab->timeCounted();
    TrackMeter::Step step = meter.measure(fix, startPoint != nullptr, isPause == 1);
    if (step.outcome != TrackMeter::Outcome::Accepted) {
        return;
    }
    saveSportsDiaryToDB(step.crossedKilometre ? 1 : 0);
    if (step.crossedKilometre) {
        afterDelay(stagesAfterCrossing, &HomePageViewController::drawStagePoints);
    }
    drawWalkPolylineBy(meter.locationArrayM);
    updatePanel();
}

void HomePageViewController::drawWalkPolylineBy(const std::vector<kit::Location>& locations) {
    std::vector<kit::MapPoint> points;
    for (const kit::Location& location : locations) {
        if (points.empty() && trail == 0 && !startPoint) {
            startPoint = creatPointWithLocaiton(location.coordinate, "起点");
        }
        points.push_back(kit::MapProjection::mapPointForCoordinate(location.coordinate));
    }
    if (polyLine) {
        mapView->removeOverlay(polyLine);
    }
    polyLine = kit::Polyline::withPoints(std::move(points));
    if (polyLine) {
        mapView->addOverlay(polyLine);
    }
}

std::shared_ptr<kit::PointAnnotation> HomePageViewController::creatPointWithLocaiton(
    kit::Coordinate coordinate, const std::string& title) {
    auto annotation = std::make_shared<kit::PointAnnotation>(kit::PointAnnotation{coordinate, title});
    mapView->addAnnotation(annotation);
    if (sumTime != 0 && meter.sumDistance > reportAbove && isPause != notRunning) {
        announcer.startReport(meter.sumDistance, sumTime);
    }
    return annotation;
}

// One flag per kilometre row of the run; flags already on the map are kept, not made again.
void HomePageViewController::drawStagePoints() {
    nowStage = 0;
    auto last = lastTrackRow();
    if (!last) {
        return;
    }
    auto rows =
        appDel->skdatabase->selectAllSportsDiaryRecordFromTable(trackTable, last->sportCode.intValue());
    if (!rows) {
        return;
    }
    std::size_t index = 0;
    for (const auto& row : *rows) {
        if (row->spare1.intValue() != 1) {
            continue;
        }
        nowStage = static_cast<std::int32_t>(++index);
        if (index <= arrayAnnotations.size()) {
            continue;
        }
        kit::Coordinate at{row->lat.floatValue(), row->lon.floatValue()};
        arrayAnnotations.push_back(creatPointWithLocaiton(at, "阶段"));
    }
}

// Pins and the line as the map asks for them.

std::shared_ptr<kit::AnnotationView> HomePageViewController::viewForAnnotation(
    kit::MapView&, const std::shared_ptr<kit::PointAnnotation>& annotation) {
    using PinColor = kit::PinAnnotationView::PinColor;
    if (startPoint && trail != 1 && nowStage > 0) {
        return StageFlagView::make(annotation, pinReuseIdentifier, nowStage);
    }
    auto pin = std::make_shared<kit::PinAnnotationView>(annotation, pinReuseIdentifier);
    if (!startPoint) {
        pin->pinColor = PinColor::Green;
    } else if (trail == 1) {
        pin->pinColor = PinColor::Purple;
    } else {
        pin->pinColor = PinColor::Red;
    }
    pin->animatesDrop = true;
    pin->draggable = false;
    return pin;
}

std::shared_ptr<kit::PolylineView> HomePageViewController::viewForOverlay(
    kit::MapView&, const std::shared_ptr<kit::Polyline>& polyline) {
    auto line = std::make_shared<kit::PolylineView>(polyline);
    kit::Color fill = kit::Color::clear();
    fill.alpha = 0.7;
    line->fillColor = fill;
    line->strokeColor = rgb(255, 84, 0);
    line->lineWidth = 3.0;
    return line;
}

// The panel.

void HomePageViewController::updatePanel() {
    RunFigures figures = RunFigures::of(meter.sumDistance, sumTime);
    showFigure(*lbSpeed, figures.speed, " KM/h");
    showFigure(*lbDistance, figures.distance, " Km");
    showFigure(*smallDistanceLab, figures.distance, " Km");
    showFigure(*lbCalore, figures.calories, " Ka");
}

void HomePageViewController::showFigure(kit::Label& label, const std::string& value,
                                        const std::string& unit) {
    const std::size_t valueLength = kit::Utf16::length(value);
    label.setAttributedText(value + unit, {{{0, valueLength}, rgb(75, 76, 77)},
                                           {{valueLength, kit::Utf16::length(unit)}, rgb(3, 150, 255)}});
}

void HomePageViewController::doMyPosition() {
    showRegionAround(locService->userLocation().location.coordinate, true);
}

void HomePageViewController::showRegionAround(kit::Coordinate center, bool animated) {
    kit::CoordinateRegion region{center, {regionSpan, regionSpan}};
    mapView->setRegion(mapView->regionThatFits(region), animated);
}

void HomePageViewController::doPointBtn() {
    if (isPoint) {
        unfoldPanel();
    } else {
        foldPanel();
    }
}

void HomePageViewController::foldPanel() {
    const double folded = layoutScale() * 50 + 38;
    kit::View::animate(
        foldSeconds,
        [this, folded] {
            mapBottomWidth = folded;
            pointBottomWidth = folded;
            timeBottomWidth = folded - timePanelView->frame().height();
        },
        kit::weakly(this, [folded](HomePageViewController& screen, bool) {
            screen.bottomWidth = folded;
            screen.timeWidth = screen.timeBottomWidth;
            screen.upSmallLab->hidden = false;
            screen.smallDistanceLab->hidden = false;
            screen.isPoint = true;
            screen.imgVWarning->hidden = true;
            screen.pointImg->setImageNamed("point_up");
        }));
}

void HomePageViewController::unfoldPanel() {
    upSmallLab->hidden = true;
    smallDistanceLab->hidden = true;
    kit::View::animate(
        foldSeconds,
        [this] {
            bottomWidth = unfoldedBottomWidth();
            timeBottomWidth = 0;
            pointBottomWidth = bottomWidth;
            mapBottomWidth = bottomWidth;
        },
        kit::weakly(this, [](HomePageViewController& screen, bool) {
            screen.timeWidth = 0;
            screen.pointImg->setImageNamed("point_down");
            screen.isPoint = false;
        }));
}

// The warning strip: bad position (only while the panel is open) or no network.

void HomePageViewController::showGpsWarning() {
    imgVWarning->setImageNamed("warning");
    if (!isPoint) {
        imgVWarning->hidden = false;
    }
}

void HomePageViewController::showNetworkWarning() {
    imgVWarning->setImageNamed("warning2");
    imgVWarning->hidden = false;
}

void HomePageViewController::hideWarning() {
    imgVWarning->hidden = true;
}

// Upload of the stopped run.

void HomePageViewController::requestAddSportsDiaryRecordWith(
    const std::shared_ptr<SportsDiaryRecordInfo>& row) {
    uploads->send(row);
}

void HomePageViewController::runUploadConfirmed(const std::shared_ptr<ZQSportInfo>& reply) {
    hideWarning();
    sportInfo = reply;
    performSegueWithIdentifier(detailsSegue, sportInfo);
}

void HomePageViewController::runUploadFailed(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow,
                                             const std::shared_ptr<ZQSportInfo>& reply) {
    if (reply) {
        hideWarning();
        sportInfo = reply;
    } else {
        ZQShowMessage::showMessage("网络不给力");
        showNetworkWarning();
    }
    offerResend(stopRow);
}

// The run that failed is sent again, even when another run has written rows since.
void HomePageViewController::offerResend(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow) {
    questions->ask(resendText, kit::weakly(this, [stopRow](HomePageViewController& screen) {
                       screen.requestAddSportsDiaryRecordWith(stopRow);
                   }));
}

// Runs whose upload was refused or cut off with the application are offered at the next start.
void HomePageViewController::offerUnconfirmedRuns() {
    for (const auto& stopRow : uploads->unconfirmedRuns().stopRowsOf(currentUserId().text())) {
        offerResend(stopRow);
    }
}

void HomePageViewController::prepareForSegue(kit::StoryboardSegue& segue) {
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
    auto last = lastTrackRow();
    if (!last || last->isPause.intValue() == notRunning) {
        return true;
    }
    // Another user's unfinished run is never continued as this user's.
    return last->userId.text() != currentUserId().text();
}

void HomePageViewController::askToResume() {
    questions->ask(resumeText, kit::weakly(this, [](HomePageViewController& screen) {
                       screen.isPause = 0;
                       screen.isResume = true;
                       screen.trail = 0;
                       screen.resumeSprotRecordInfo();
                   }));
}

void HomePageViewController::resumeSprotRecordInfo() {
    auto last = lastTrackRow();
    if (!last) {
        return;
    }
    steps.stepNumbers = last->spare3.isEmptyText() ? 0 : last->spare3.intValue();
    arraySportRecord =
        appDel->skdatabase->selectAllSportsDiaryRecordFromTable(trackTable, last->sportCode.intValue())
            .value_or(SKDatabase::Records{});
    meter.locationArrayM = locationsFromSportRecords(arraySportRecord);
    drawResumeWalkPolylineBy(meter.locationArrayM);
    resumePanelInfo(*last);
    drawStagePoints();
}

void HomePageViewController::resumePanelInfo(const SportsDiaryRecordInfo& lastRow) {
    meter.sumDistance = lastRow.sumLoc.floatValue();
    sumTime = static_cast<double>(lastRow.sumTime.intValue() / 1000);
    for (kit::StopwatchLabel* clock : {upTimeLab, upSmallLab}) {
        clock->reset();
        clock->start();
        clock->addTimeCounted(sumTime);
        clock->pause();
    }
    updatePanel();
}

// Rows written before the first fix hold no position and are left out of the line.
std::vector<kit::Location> HomePageViewController::locationsFromSportRecords(
    const SKDatabase::Records& rows) {
    std::vector<kit::Location> locations;
    locations.reserve(rows.size());
    for (const auto& row : rows) {
        if (TrackRowReader::isPositioned(*row)) {
            kit::Location location;
            location.coordinate = {row->lat.floatValue(), row->lon.floatValue()};
            locations.push_back(location);
        }
    }
    return locations;
}

void HomePageViewController::drawResumeWalkPolylineBy(const std::vector<kit::Location>& locations) {
    drawWalkPolylineBy(locations);
    mapViewFitPolyLine(polyLine);
}

void HomePageViewController::mapViewFitPolyLine(const std::shared_ptr<kit::Polyline>& polyline) {
    if (!polyline || polyline->points().empty()) {
        return;
    }
    mapView->setVisibleMapRect(polyline->boundingMapRect());
    mapView->setZoomLevel(mapView->zoomLevel() - resumeZoomOut);
}

// Sharing.

void HomePageViewController::doBtnShare() {
    auto mapPicture = mapView->takeSnapshot();
    auto screenPicture = ScreenShot();
    if (!mapPicture || !screenPicture) {
        kit::Log::line("run screen: no picture to share");
        return;
    }
    mergerImage(*mapPicture, *screenPicture);
    kit::ActionSheet::make(SportShareSender::sheetTitle, weakAs<kit::ActionSheetDelegate>(),
                           SportShareSender::cancelTitle, "", SportShareSender::serviceTitles())
        ->showInView();
}

std::shared_ptr<kit::Image> HomePageViewController::ScreenShot() {
    return RunPicture::screenShot(*view());
}

std::shared_ptr<kit::Image> HomePageViewController::mergerImage(const kit::Image& mapPicture,
                                                                const kit::Image& screenPicture) {
    auto merged = RunSharePicture::merge(mapPicture, screenPicture, view()->frame().size,
                                         kit::Screen::mainScreen().width());
    imageViewData = RunSharePicture::jpeg(*merged);
    return merged;
}

void HomePageViewController::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    VTShareManager& manager = *VTShareManager::defaultVTShareManager();
    switch (buttonIndex) {
        case SportShareSender::WeChatTimeline:
            m_shearScene = kit::WeChatMessageRequest::sceneTimeline;
            sendImageContentToWx();
            break;
        case SportShareSender::WeChatFriend:
            m_shearScene = kit::WeChatMessageRequest::sceneSession;
            sendImageContentToWx();
            break;
        case SportShareSender::QQ:
            manager.sendContentToQQ(nullptr, imageViewData, VTShareImage);
            break;
        case SportShareSender::Weibo:
            manager.shareToSina(nullptr, imageViewData, *this, VTShareImage);
            break;
        default:
            break;
    }
}

void HomePageViewController::sendImageContentToWx() {
    kit::WeChatMessageRequest request;
    request.bText = false;
    request.scene = m_shearScene;
    request.message.media = kit::WeChatMediaMessage::Media::Image;
    request.message.imageData = imageViewData;
    auto picture = kit::JpegCodec::decode(reinterpret_cast<const std::uint8_t*>(imageViewData.data()),
                                          imageViewData.size());
    if (picture) {
        const kit::Size size = picture->size();
        auto thumbnail =
            RunSharePicture::thumbnailWithImageWithoutScale(picture, {size.width / 3, size.height / 3});
        request.message.thumbData = RunSharePicture::jpeg(*thumbnail);
    }
    kit::WeChatClient::shared().sendReq(request);
}
