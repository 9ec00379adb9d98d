#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Timer.h"
#include "kit/services/LocationManager.h"
#include "kit/services/LocationService.h"
#include "kit/services/MapView.h"
#include "kit/services/StopwatchLabel.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ViewController.h"
#include "records/SportsDiaryRecordInfo.h"
#include "records/ZQSportInfo.h"
#include "runs/RunAnnouncer.h"
#include "runs/RunPanel.h"
#include "runs/RunRecorder.h"
#include "runs/RunScreenShare.h"
#include "runs/RunTrackMap.h"
#include "runs/RunUploadQueue.h"
#include "store/SKDatabase.h"

// The run screen, the second tab: records one run at a time on the map. Go starts a 3-2-1
// countdown, then tracking; pause, continue and stop follow. Every accepted fix and every
// pause, continue and stop writes one row of the run-track table, which is the run. Fixes
// reach the screen while it is shown or a run is going. A stopped run is uploaded from its rows;
// a run the application was killed in is offered to continue at the next load, and every run
// the server has not confirmed is offered to be sent again. Main thread only.
class HomePageViewController : public kit::ViewController,
                               public kit::LocationServiceDelegate,
                               public kit::MapViewDelegate,
                               public RunUploadQueueDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "HomePageViewController";
    static constexpr std::int32_t notRunning = RunRecorder::notRunning;
    static constexpr const char* detailsSegue = "HomePagePushRecordDetails";
    static constexpr const char* resendText = "运动数据上传失败，是否重试？选择取消将放弃这次运动。";
    static constexpr const char* resumeText = "上次运动没有正常结束,是否继续？";

    ~HomePageViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void updateViewConstraints();

    // Actions.
    void doBtnGo();
    void doBtnContinue();
    void doBtnStop();
    void doMyPosition();
    void doPointBtn();
    void doBtnShare();

    // Steps of the run.
    void showCountdownView();
    void doCountdownTimer();
    void startTrack();
    void startFromZero();
    void stopTrack();
    void clean();
    void getStopSteopNumbers();
    // What the next row records: the latest fix and the run clock.
    RunRecorder::Reading reading() const;
    void saveSportsDiaryToDB(std::int32_t kilometreFlag = 0);
    // The newest row of the run-track table (the stop row right after a stop).
    std::shared_ptr<SportsDiaryRecordInfo> lastTrackRow() const;

    // Fixes, track and pins.
    void startTrailRouteWithCLLocation(const kit::Location& fix);
    void drawStagePoints();
    void updatePanel();

    // Upload of a stopped run; another run's upload in flight goes on. What its answer brings
    // waits while a newer run is going.
    void requestAddSportsDiaryRecordWith(const std::shared_ptr<SportsDiaryRecordInfo>& row);
    void runUploadConfirmed(const std::shared_ptr<ZQSportInfo>& reply) override;
    void runUploadFailed(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow,
                         const std::shared_ptr<ZQSportInfo>& reply) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    // Resume of a run the application did not stop.
    // YES unless the logged-in user's newest row is of a run that was never stopped.
    bool isEndLastSportEvent() const;
    void resumeSprotRecordInfo();
    void resumePanelInfo();

    // Location and map callbacks.
    void didUpdateUserLocation(const kit::UserLocation& userLocation) override;
    void didUpdateUserHeading(const kit::UserLocation& userLocation) override;
    void didFailToLocateUserWithError(const kit::LocationError& error) override;
    std::shared_ptr<kit::AnnotationView> viewForAnnotation(
        kit::MapView& map, const std::shared_ptr<kit::PointAnnotation>& annotation) override;
    std::shared_ptr<kit::PolylineView> viewForOverlay(
        kit::MapView& map, const std::shared_ptr<kit::Polyline>& polyline) override;

    // The run, its state and its rows.
    std::unique_ptr<RunRecorder> recorder;
    // The run's line and pins on the map.
    std::unique_ptr<RunTrackMap> track;
    std::int64_t countdown = 3;
    RunAnnouncer announcer;

    std::unique_ptr<RunUploadQueue> uploads;
    std::shared_ptr<ZQSportInfo> sportInfo;
    // Sharing a picture of the screen.
    std::shared_ptr<RunScreenShare> sharer;

    // The latest fix delivered, accepted or not.
    std::optional<kit::Location> nowLocation;

    // Views, owned by the screen's view.
    kit::MapView* mapView = nullptr;
    kit::View* viewGO = nullptr;
    kit::Button* btnGo = nullptr;
    kit::View* viewPause = nullptr;
    kit::Button* btnShare = nullptr;
    kit::View* timePanelView = nullptr;
    kit::View* smallView = nullptr;
    kit::Label* timerLabel = nullptr;
    kit::Label* smallTimeLab = nullptr;
    kit::Label* smallDistanceLab = nullptr;
    kit::ImageView* pointImg = nullptr;
    // The fold arrow's button.
    kit::Button* pointButton = nullptr;
    kit::Label* lbSpeed = nullptr;
    kit::Label* lbDistance = nullptr;
    kit::Label* lbCalore = nullptr;
    kit::ImageView* imgVWarning = nullptr;
    kit::StopwatchLabel* upTimeLab = nullptr;
    kit::StopwatchLabel* upSmallLab = nullptr;
    // The figures, their fold and the warning strip.
    std::shared_ptr<RunPanel> panel;

    std::unique_ptr<kit::LocationService> locService;
    std::unique_ptr<kit::LocationManager> locationManager;

  private:
    void buildScene();
    void makeClocks();
    std::shared_ptr<kit::Timer> afterDelay(double seconds, void (HomePageViewController::*step)());
    void pause();
    void startClocks();
    void pauseClocks();
    void cancelPauseSteps();
    void reportOnNewPin();
    using Step = std::function<void(HomePageViewController&)>;
    // Now when no run is going, else at the stop of the run going.
    void afterTheRunningRun(Step step);
    void releaseHeldSteps();
    void offerResend(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow);
    void askOverTheScreen(std::string text, std::function<void()> onOK);
    void offerUnconfirmedRuns();
    void askToResume();
    bool isRunGoing() const;

    // What earlier runs' uploads brought while a run was going, in the order it came.
    std::vector<Step> heldUntilStop_;
    std::shared_ptr<kit::Timer> countdownTimer_;
    // Closes the last running segment a second after a pause, when late steps have come in.
    std::shared_ptr<kit::Timer> pauseStepsTimer_;
};
