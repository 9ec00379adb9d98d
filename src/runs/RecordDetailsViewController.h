/*
 * Declares a screen that is its own delegate for the map, the location service, the web pages, the
 * table, the action sheet and the share connection, so their callbacks meet in its fields.
 * loadView() creates the views and viewDidLoad() the objects that depend on them; until then the
 * view pointers are null. `page` and `webDic` link tab, scroll offset and loaded charts, while
 * shareRequest, shareImgData and shareDesc carry a share from the sheet to its receiver.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/services/Location.h"
#include "kit/services/LocationManager.h"
#include "kit/services/LocationService.h"
#include "kit/services/MapView.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/WebView.h"
#include "net/UseUrlConnect.h"
#include "records/RecordBySportIdInfo.h"
#include "records/SportsDiaryRecordInfo.h"
#include "records/UserInfo.h"
#include "records/ZQSportInfo.h"
#include "runs/RecordTrackMap.h"
#include "runs/RunShareRequest.h"
#include "ui/ZQShowMessage.h"

// A forward declaration is enough, as the strip is held here through a shared_ptr.
class RecordBottomScrollView;

// One stored run: its track from the server on the map with start, end and kilometre pins, a
// table of its figures, the server's three chart pages behind a four-tab strip, and sharing.
// Opened with `passInfo` set; writes nothing locally. Main thread only.
class RecordDetailsViewController : public kit::ViewController,
                                    public kit::MapViewDelegate,
                                    public kit::LocationServiceDelegate,
                                    public kit::WebViewDelegate,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate,
                                    public kit::ActionSheetDelegate,
                                    public UseUrlConnectDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "RecordDetailsViewController";
    // The circles' picker that posts the run's picture into a circle.
    static constexpr const char* circlePickerIdentifier = "MineGuildViewController";
    static constexpr const char* trackConnectId = "getRecordBySportId";
    // requestShare() sends with this id, and NetWorkFinished() ignores replies that carry another.
    static constexpr const char* shareConnectId = "getShareSporInfotUrl";
    static constexpr double pageTimeout = 15.0;
    // Used for the scene, the chart pages and the strip's own frame, so a change moves them
    // together.
    static constexpr double stripHeight = 48.0;
    // Must match the place of the circle entry, which share() appends after the service titles;
    // one more service title would shift it.
    static constexpr int circleIndex = 4;

    ~RecordDetailsViewController() override;

    // The run to show; set before the view loads.
    void setPassInfo(std::shared_ptr<ZQSportInfo> info) { passInfo = std::move(info); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void updateViewConstraints();
    void doBackBtn();

    // Track.
    void requestReportBySportId(const kit::Value& sportId);
    void dealWithRecordBySportIdInfo(const RecordBySportIdInfo& info);
    void resumeSprotRecoedInfoBy(const kit::Value::Array& rows);

    // Map callbacks.
    std::shared_ptr<kit::AnnotationView> viewForAnnotation(
        kit::MapView& map, const std::shared_ptr<kit::PointAnnotation>& annotation) override;
    std::shared_ptr<kit::PolylineView> viewForOverlay(
        kit::MapView& map, const std::shared_ptr<kit::Polyline>& polyline) override;

    // Figures table.
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    // Chart pages and tab strip.
    void bottomScrollToIndex(int index);
    void reloadWebViews();
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void didFailLoadWithError(kit::WebView& webView, const std::string& error) override;

    // Sharing.
    void share();
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    // Expects shareRequest to have taken the reply already.
    void nowShareSportInfo();
    std::shared_ptr<kit::Image> ScreenShot();
    void mergerImage(const kit::Image& mapSnapshot, const kit::Image& screenPicture);

    // May be null; the figures then come from a default ZQSportInfo and the run's id is empty.
    std::shared_ptr<ZQSportInfo> passInfo;
    std::shared_ptr<UserInfo> userInfo;
    std::unique_ptr<kit::LocationService> locService;
    std::unique_ptr<kit::LocationManager> locationManager;
    // The track, its pins and flags on the map.
    std::unique_ptr<RecordTrackMap> track;
    // The chosen tab: 0 for map and table, 1 to 3 for the charts. It is kept here because the
    // shared strip loses it when another screen takes over.
    int page = 0;

    // Keeps the chosen style and the reply between requestShare() and nowShareSportInfo().
    RunShareRequest shareRequest;
    // Emptied at the start of composeRunPicture() and filled when both of its pictures could be
    // made.
    std::string shareImgData;
    // Built once in viewDidLoad(), so a later setPassInfo() does not change it.
    std::string shareDesc;

    // Shared with other details screens; holding this pointer does not mean the strip sits in this
    // screen's bottomView.
    std::shared_ptr<RecordBottomScrollView> bottomScrolView;
    kit::WebView* runDetailWeb = nullptr;
    kit::WebView* runPaceWeb = nullptr;
    kit::WebView* runChartWeb = nullptr;
    // Load flags under "web1" to "web3": "0" when requested, "1" once finished.
    kit::Value webDic;
    std::shared_ptr<ZQShowMessage> showLoad;

    // Views, owned by the screen's view.
    kit::MapView* mapView = nullptr;
    kit::TableView* tableView = nullptr;
    kit::ScrollView* scrollView = nullptr;
    kit::View* bottomView = nullptr;
    kit::View* shareBackView = nullptr;
    kit::Button* btnShare = nullptr;
    // Computed in buildScene() and replaced in updateViewConstraints() on the short screen.
    double mapHeight = 0;

  private:
    void buildScene();
    void setUpMap();
    void makeChartPages();
    void holdTabStrip();
    void makeShareDesc();
    void requestShare(std::int32_t style);
    void composeRunPicture();
    void openCirclePicker();
    // 1, 2 or 3 for the chart pages, 0 for anything else.
    int pageOf(const kit::WebView& webView) const;
    kit::WebView* webViewOfPage(int index) const;
    static std::string loadedKey(int index);
    bool isPageLoaded(int index) const;
    // Callers divide by 1000 to get kilometres.
    float distanceMetres() const;
};
