/*
 * Builds the scene in code, fills it from passInfo and from the server, and handles sharing. The
 * track reply runs from requestReportBySportId() through dealWithRecordBySportIdInfo() to
 * RecordTrackMap, which also makes the pins and the line when the map asks for them through the
 * delegate calls here. `page` ties together the tab strip, the scroll offset and the chart web
 * views. A share to a service waits for the server's reply in NetWorkFinished(), while a share to
 * a circle opens the picker at once.
 */
#include "runs/RecordDetailsViewController.h"

#include <cstdio>

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Storyboard.h"
#include "net/ReplyCode.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "net/ZQUrlRequest.h"
#include "runs/RecordBottomScrollView.h"
#include "runs/RecordDetailsTableViewCell.h"
#include "runs/RecordPageUrl.h"
#include "runs/RecordTimeTableViewCell.h"
#include "runs/RunPicture.h"
#include "runs/SportShareSender.h"
#include "runs/TrackRowReader.h"
#include "share/ZQThirdLogin.h"
#include "store/ZQFileCenter.h"
#include "ui/RunPictureReceiver.h"

namespace {

constexpr double topBarHeight = 80;
// Equals the sum of the row heights in heightForRowAtIndexPath(), 50 + 70 + 70 = 190, so the rows
// fit the table's frame.
constexpr double figuresHeight = 190;
constexpr double shortScreenHeight = 480;
constexpr double shortScreenMapHeight = 180;
constexpr double followZoomLevel = 19.0;
constexpr double distanceFilterMetres = 3.0;
constexpr double overlayTop = 74;
constexpr int chartPageCount = 3;

kit::Color rgb(double red, double green, double blue) {
    return kit::Color::rgba(red / 255.0, green / 255.0, blue / 255.0);
}

// `format` must take exactly one double; snprintf cuts text longer than 63 characters.
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// The map and the service were given a bare `this` as delegate, so it is taken out before the
// screen goes. Both pointers are still null if the view never loaded.
RecordDetailsViewController::~RecordDetailsViewController() {
    if (mapView) {
        mapView->delegate = nullptr;
    }
    if (locService) {
        locService->delegate = nullptr;
    }
    if (shareRequest.infoConnect) {
        shareRequest.infoConnect->cancelConnect();
    }
}

// The scene.

void RecordDetailsViewController::loadView() {
    // The base call comes first, since buildScene() puts its views into view().
    kit::ViewController::loadView();
    buildScene();
}

// The pages get what the top bar and the strip leave. With a height of 667 and a layout scale of
// 1, top is 80, the page height 667 - 48 - 80 = 539, and the map takes 539 - 190 = 349 above the
// table.
void RecordDetailsViewController::buildScene() {
    using kit::Rect;
    using Screen = RecordDetailsViewController;
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    const double top = topBarHeight * kit::Screen::mainScreen().layoutScale();
    const double pageHeight = height - stripHeight - top;
    mapHeight = pageHeight - figuresHeight;
    kit::SceneBuilder scene(*this, *view());
    scene.button("btnBack", Rect::make(0, top - 44, 60, 44), "", "doBackBtn:", &Screen::doBackBtn);
    btnShare =
        scene.button("btnShare", Rect::make(width - 60, top - 44, 60, 44), "", "share:", &Screen::share);
    scrollView = scene.add<kit::ScrollView>("scrollView", Rect::make(0, top, width, pageHeight));
    // Holds map and table together, so that one ScreenShot() of this view covers both.
    shareBackView = scene.in(*scrollView).add("shareBackView", Rect::make(0, 0, width, pageHeight));
    auto shareArea = scene.in(*shareBackView);
    mapView = shareArea.add<kit::MapView>("mapView", Rect::make(0, 0, width, mapHeight));
    tableView = shareArea.add<kit::TableView>("tableView", Rect::make(0, mapHeight, width, figuresHeight));
    bottomView = scene.add("bottomView", Rect::make(0, height - stripHeight, width, stripHeight));
}

// Needs the views from buildScene(). On a screen 480 high it replaces the computed map height with
// 180, then moves the table to start where the map ends. Running it again gives the same frames.
void RecordDetailsViewController::updateViewConstraints() {
    if (kit::Screen::mainScreen().height() == shortScreenHeight) {
        mapHeight = shortScreenMapHeight;
    }
    kit::Rect mapFrame = mapView->frame();
    mapFrame.size.height = mapHeight;
    mapView->setFrame(mapFrame);
    kit::Rect tableFrame = tableView->frame();
    tableFrame.origin.y = mapHeight;
    tableView->setFrame(tableFrame);
}

// The order matters: `track` needs the map view from loadView() and must exist before the request
// whose reply draws through it, and the cells must be registered before reloadData() asks for
// them.
void RecordDetailsViewController::viewDidLoad() {
    track = std::make_unique<RecordTrackMap>(*mapView);
    page = 0;
    // Pages move by the tab strip alone; a swipe would shift the offset without changing `page`.
    scrollView->scrollEnabled = false;
    showLoad = ZQShowMessage::initView(
        view(), static_cast<float>(overlayTop * kit::Screen::mainScreen().layoutScale()));
    showLoad->setLoadState(true);
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    tableView->registerNib(RecordTimeTableViewCell::nibName, RecordTimeTableViewCell::nibName);
    tableView->registerNib(RecordDetailsTableViewCell::nibName, RecordDetailsTableViewCell::nibName);
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    requestReportBySportId(passInfo ? passInfo->sportId : kit::Value());
    setUpMap();
    makeChartPages();
    makeShareDesc();
    holdTabStrip();
    updateViewConstraints();
    tableView->reloadData();
}

void RecordDetailsViewController::setUpMap() {
    locationManager = std::make_unique<kit::LocationManager>();
    locationManager->requestAlwaysAuthorization();
    locationManager->allowsBackgroundLocationUpdates = true;
    locationManager->pausesLocationUpdatesAutomatically = false;
    locationManager->startUpdatingLocation();

    locService = std::make_unique<kit::LocationService>();
    locService->delegate = this;
    // Both settings are static calls, made on the class and not on this screen's service alone.
    kit::LocationService::setLocationDistanceFilter(distanceFilterMetres);
    kit::LocationService::setLocationDesiredAccuracy(kit::LocationAccuracy::best);

    mapView->rotateEnabled = true;
    mapView->updateLocationViewWithParam({false, false, 0, 0});
    locService->stopUserLocationService();
    mapView->delegate = this;
    // The user's location is hidden while the tracking mode changes and shown again before the
    // service starts.
    mapView->setShowsUserLocation(false);
    mapView->setUserTrackingMode(kit::MapView::UserTrackingMode::Follow);
    mapView->setShowsUserLocation(true);
    locService->startUserLocationService();
    // A starting zoom; when a track line is drawn, RecordTrackMap fits the map to it.
    mapView->setZoomLevel(followZoomLevel);
}

// Restores the delegates cleared by viewWillDisappear() and takes the shared strip back, as
// another details screen may have held it meanwhile. userInfo is read afresh, so a later share
// sends the user id stored now.
void RecordDetailsViewController::viewWillAppear(bool) {
    mapView->viewWillAppear();
    mapView->delegate = this;
    locService->delegate = this;
    holdTabStrip();
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    if (!ZQThirdLogin::defaultThirdLoginManager()->checkWX()) {
        btnShare->hidden = true;
    }
}

void RecordDetailsViewController::viewDidAppear(bool) {
    // One page for map and table plus three charts: 4 * 375 = 1500 wide on a screen of 375.
    scrollView->contentSize = {(chartPageCount + 1) * kit::Screen::mainScreen().width(),
                               scrollView->frame().size.height};
    reloadWebViews();
}

// Between this call and the next viewWillAppear() the map and the location service have no
// delegate to call.
void RecordDetailsViewController::viewWillDisappear(bool) {
    mapView->viewWillDisappear();
    mapView->delegate = nullptr;
    locService->delegate = nullptr;
}

void RecordDetailsViewController::doBackBtn() {
    if (kit::NavigationController* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

// Track.

void RecordDetailsViewController::requestReportBySportId(const kit::Value& sportId) {
    auto request = ZQUrlRequest<RecordBySportIdInfo>::initWithRequestBody(
        XmlCommand("getRecordBySportId").field("sportId", sportId).text(), std::nullopt, trackConnectId,
        false, ReplyContext::of(*this));
    // The handler captures nothing and receives the screen as a parameter. On an error or a
    // missing record it does nothing, and the map stays without the track.
    request->requestResult(*this, [](RecordDetailsViewController& screen, const ZQError& error, const auto&,
                                     const std::shared_ptr<RecordBySportIdInfo>& record) {
        if (error.code == 0 && record) {
            screen.dealWithRecordBySportIdInfo(*record);
        }
    });
}

void RecordDetailsViewController::dealWithRecordBySportIdInfo(const RecordBySportIdInfo& info) {
    // A nonzero code ends here, before the map is touched.
    if (ReplyCode::ofSilentScreen(info.rt) != 0) {
        return;
    }
    resumeSprotRecoedInfoBy(TrackRowReader::rowsOf(info.record));
}

void RecordDetailsViewController::resumeSprotRecoedInfoBy(const kit::Value::Array& rows) {
    track->resumeSprotRecoedInfoBy(rows);
}

std::shared_ptr<kit::AnnotationView> RecordDetailsViewController::viewForAnnotation(
    kit::MapView&, const std::shared_ptr<kit::PointAnnotation>& annotation) {
    return track->viewForAnnotation(annotation);
}

std::shared_ptr<kit::PolylineView> RecordDetailsViewController::viewForOverlay(
    kit::MapView&, const std::shared_ptr<kit::Polyline>& polyline) {
    return RecordTrackMap::viewForOverlay(polyline);
}

// Figures table.

float RecordDetailsViewController::distanceMetres() const {
    // A missing run counts as 0 metres, shown as "0.00" in the table and "0.000" in the share
    // text.
    return passInfo ? static_cast<float>(passInfo->distance.floatValue()) : 0.0f;
}

int RecordDetailsViewController::numberOfRowsInSection(kit::TableView&, int) {
    return 3;
}

double RecordDetailsViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    return indexPath.row == 0 ? 50.0 : 70.0;
}

std::shared_ptr<kit::TableViewCell> RecordDetailsViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    // A default ZQSportInfo stands in for a missing run, so the rows are built the same way.
    const ZQSportInfo run = passInfo ? *passInfo : ZQSportInfo{};
    if (indexPath.row == 0) {
        // This cast and the one below rely on viewDidLoad() having registered both cell types
        // under these names.
        auto cell = std::dynamic_pointer_cast<RecordTimeTableViewCell>(
            table.dequeueReusableCellWithIdentifier(RecordTimeTableViewCell::nibName));
        cell->totalTime->setText(run.runTime.text());
        // Metres become kilometres with two decimals: 5230 gives "5.23".
        cell->totalDistance->setText(formatted("%0.2f", distanceMetres() / 1000.0f));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<RecordDetailsTableViewCell>(
        table.dequeueReusableCellWithIdentifier(RecordDetailsTableViewCell::nibName));
    // Rows 1 and 2 share one cell type, so captions, values and background are set on every pass;
    // a reused cell may still carry the other row's.
    if (indexPath.row == 1) {
        cell->nameLab1->setText("运动日期");
        cell->nameLab2->setText("开始时间");
        cell->nameLab3->setText("结束时间");
        cell->runDate->setText(run.yearTime.text());
        cell->startTime->setText(run.startRunTime.text());
        cell->endTime->setText(run.endRunTime.text());
        cell->contentView()->backgroundColor = rgb(235, 253, 255);
    } else {
        cell->nameLab1->setText("大卡");
        cell->nameLab2->setText("运动速率");
        cell->nameLab3->setText("平均配速");
        // The value labels are named for row 1; in this row they hold calories, speed and pace.
        cell->runDate->setText(run.calorie.text());
        cell->startTime->setText(run.runSpeed.text());
        cell->endTime->setText(run.paces.text());
        cell->contentView()->backgroundColor = rgb(237, 245, 255);
    }
    return cell;
}

// Chart pages and tab strip.

void RecordDetailsViewController::makeChartPages() {
    const double width = kit::Screen::mainScreen().width();
    // Has to match pageHeight in buildScene(), or the charts would not fill the scroll view
    // exactly.
    const double height = kit::Screen::mainScreen().height() - stripHeight -
                          topBarHeight * kit::Screen::mainScreen().layoutScale();
    const std::string sportId = passInfo ? passInfo->sportId.text() : "";
    // The order sets the page number, entry 0 being page 1. It must agree with webViewOfPage() and
    // with the tab names in holdTabStrip().
    const struct {
        const char* name;
        const char* path;
        kit::WebView** slot;
    } chartPages[] = {{"runDetailWeb", RecordPageUrl::fullInfoPath, &runDetailWeb},
                      {"runPaceWeb", RecordPageUrl::speedPath, &runPaceWeb},
                      {"runChartWeb", RecordPageUrl::altitudePath, &runChartWeb}};
    kit::SceneBuilder pages(*this, *scrollView);
    webDic = kit::Value(kit::Value::Dictionary{});
    for (int k = 1; k <= chartPageCount; ++k) {
        const auto& page = chartPages[k - 1];
        // Marked as not loaded before the request goes out, so webViewDidFinishLoad() has the last
        // word.
        webDic.set(loadedKey(k), "0");
        // Page 0 is the map and table, so chart k starts at k * width: chart 2 at 750 on a screen
        // 375 wide.
        kit::WebView* web = pages.add<kit::WebView>(page.name, kit::Rect::make(k * width, 0, width, height));
        kit::WebRequest request;
        request.url = RecordPageUrl::make(page.path, {{"sportId", sportId}});
        request.timeoutInterval = pageTimeout;
        web->delegate = weakAs<kit::WebViewDelegate>();
        web->loadRequest(request);
        *page.slot = web;
    }
}

// One strip serves every details screen: the one in front holds it, on the tab of its own page.
void RecordDetailsViewController::holdTabStrip() {
    bottomScrolView = RecordBottomScrollView::defaultView();
    // A strip already in this screen's bottomView keeps its names, block and chosen tab.
    if (!bottomScrolView || bottomScrolView->superview() == bottomView) {
        return;
    }
    bottomScrolView->setFrame(kit::Rect::make(0, 0, bottomView->frame().size.width, stripHeight));
    bottomScrolView->setButtonNames({"轨迹", "详情", "配速", "图表"});
    bottomView->addSubview(bottomScrolView);
    bottomView->backgroundColor = kit::Color::rgba(1, 0, 0);
    // The strip can outlive this screen, so its block refers to the screen weakly. Setting it
    // replaces the block of the screen that held the strip before.
    bottomScrolView->bottomDidScroll(kit::weakly(
        this, [](RecordDetailsViewController& screen, int index) { screen.bottomScrollToIndex(index); }));
    // setButtonNames() went back to the first tab, so the tab of `page` is chosen again, last,
    // without calling the block.
    bottomScrolView->showSelected(page);
}

// `page` changes at once while the scroll is still sliding, so a load failure during the slide is
// judged against the new page.
void RecordDetailsViewController::bottomScrollToIndex(int index) {
    page = index;
    scrollView->setContentOffset({index * kit::Screen::mainScreen().width(), 0}, true);
}

std::string RecordDetailsViewController::loadedKey(int index) {
    return "web" + std::to_string(index);
}

bool RecordDetailsViewController::isPageLoaded(int index) const {
    return webDic[loadedKey(index)].boolValue();
}

// Page 0 has no web view and gives nullptr, as does a chart page before makeChartPages() has
// filled its slot.
kit::WebView* RecordDetailsViewController::webViewOfPage(int index) const {
    switch (index) {
        case 1:
            return runDetailWeb;
        case 2:
            return runPaceWeb;
        case 3:
            return runChartWeb;
        default:
            return nullptr;
    }
}

int RecordDetailsViewController::pageOf(const kit::WebView& webView) const {
    for (int k = 1; k <= chartPageCount; ++k) {
        if (webViewOfPage(k) == &webView) {
            return k;
        }
    }
    return 0;
}

// Called when the screen appears, with `page` as it was left. Page 0 and a chart already marked
// "1" need nothing; a chart that has not finished is loaded again under the loading cover.
void RecordDetailsViewController::reloadWebViews() {
    showLoad->setNocontentState(true);
    kit::WebView* web = webViewOfPage(page);
    if (web && !isPageLoaded(page)) {
        web->reload();
        web->coverLoad(showLoad->loading());
    }
}

void RecordDetailsViewController::webViewDidFinishLoad(kit::WebView& webView) {
    if (const int k = pageOf(webView); k != 0) {
        webDic.set(loadedKey(k), "1");
    }
}

void RecordDetailsViewController::didFailLoadWithError(kit::WebView& webView, const std::string&) {
    const int k = pageOf(webView);
    // A failure on a page out of sight leaves showLoad alone. The loaded flag is not changed, so a
    // page still at "0" gets another try from reloadWebViews().
    if (k != 0 && page == k) {
        showLoad->setNocontentState(false);
    }
}

// Sharing.

void RecordDetailsViewController::makeShareDesc() {
    // Three decimals here against two in the table: 5230 metres reads "5.230".
    const std::string kilometres = formatted("%.3f", distanceMetres() / 1000.0f);
    const ZQSportInfo run = passInfo ? *passInfo : ZQSportInfo{};
    shareDesc = "我已运动" + kilometres + "公里，平均时速约为" + run.runSpeed.text() +
                "公里每小时，配速约为" + run.paces.text() + "每公里";
}

void RecordDetailsViewController::share() {
    std::vector<std::string> titles = SportShareSender::serviceTitles();
    titles.push_back("分享到圈子");
    kit::ActionSheet::make(SportShareSender::sheetTitle, weakAs<kit::ActionSheetDelegate>(),
                           SportShareSender::cancelTitle, "", titles)
        ->showInView();
}

void RecordDetailsViewController::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    // A service share needs the server's reply first and makes its picture afterwards, in
    // nowShareSportInfo(). The circle needs no reply, so its picture is made here, before
    // openCirclePicker() hands it over.
    if (SportShareSender::isService(buttonIndex)) {
        requestShare(buttonIndex);
    } else if (buttonIndex == circleIndex) {
        composeRunPicture();
        openCirclePicker();
    }
}

// The style goes in with the request and is read back from shareRequest once the reply is there. A
// missing user or run sends an empty Value as its id.
void RecordDetailsViewController::requestShare(std::int32_t style) {
    const kit::Value userId = userInfo ? userInfo->userId : kit::Value();
    const kit::Value sportId = passInfo ? passInfo->sportId : kit::Value();
    shareRequest.send(
        style, XmlCommand("getShareSporInfotUrl").field("userId", userId).field("sportId", sportId).text(),
        shareConnectId, weakAs<UseUrlConnectDelegate>(), ReplyContext::of(*this), true);
}

void RecordDetailsViewController::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    if (connectId != shareConnectId) {
        return;
    }
    if (shareRequest.take(result)) {
        // Sharing reads and draws views, so it is posted to the main run loop, with a weak
        // reference in case the screen has gone by then.
        kit::RunLoop::main().post(
            kit::weakly(this, [](RecordDetailsViewController& screen) { screen.nowShareSportInfo(); }));
    }
}

void RecordDetailsViewController::nowShareSportInfo() {
    composeRunPicture();
    SportShareSender::send(shareRequest.shareStyle, shareRequest.shareInfo, shareImgData, *this);
}

// Leaves shareImgData empty unless both the map snapshot and the screen picture exist; the callers
// go on either way.
void RecordDetailsViewController::composeRunPicture() {
    // A picture that cannot be made now leaves none, never the one made before.
    shareImgData.clear();
    auto snapshot = mapView->takeSnapshot();
    auto screenPicture = ScreenShot();
    if (snapshot && screenPicture) {
        mergerImage(*snapshot, *screenPicture);
    }
}

std::shared_ptr<kit::Image> RecordDetailsViewController::ScreenShot() {
    // The background is set before the drawing and stays white afterwards.
    view()->backgroundColor = kit::Color::white();
    return RunPicture::screenShot(*shareBackView);
}

void RecordDetailsViewController::mergerImage(const kit::Image& mapSnapshot,
                                              const kit::Image& screenPicture) {
    // Takes the map view's current frame size, so a height changed by updateViewConstraints() is
    // followed.
    shareImgData = RunPicture::merge(mapSnapshot, screenPicture, mapView->frame().size,
                                     kit::Screen::mainScreen().width());
}

// The circles' picker is named by its storyboard id, so the runs include no screen of theirs.
void RecordDetailsViewController::openCirclePicker() {
    auto picker = kit::Storyboard::main().instantiateViewControllerWithIdentifier(circlePickerIdentifier);
    // The picker is reached through RunPictureReceiver alone. If it lacks that interface, or this
    // screen has no navigation controller, a line is logged and nothing opens.
    auto receiver = std::dynamic_pointer_cast<RunPictureReceiver>(picker);
    kit::NavigationController* navigation = navigationController();
    if (!receiver || !navigation) {
        kit::Log::line("run details: the circle picker cannot be opened");
        return;
    }
    // Handed over before the push, so the picker has picture and text before it is shown.
    receiver->setRunPicture(shareImgData, shareDesc);
    navigation->pushViewController(picker, true);
}
