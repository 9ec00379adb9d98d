/*
 * Shows one week of the user's runs as a web page above a list, with arrows to change the week and
 * a button to share it. An arrow only asks for another week: askedWeek holds it until the reply,
 * and showWeek then switches pageString, page and list together, so a refusal or timeout leaves
 * the shown week in place. List and share replies arrive through the same callback and are told
 * apart by connection id. A share fetches a record from the server, then its picture, and passes
 * both to the sender on the main run loop.
 */
#include "runs/SportRecordViewController.h"

#include <cstdio>
#include <utility>

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/URLCache.h"
#include "kit/ui/WebImageLoader.h"
#include "net/ReplyCode.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "runs/RecordDetailsViewController.h"
#include "runs/RecordPageUrl.h"
#include "runs/SportShareSender.h"
#include "runs/SportTableViewCell.h"
#include "share/ZQThirdLogin.h"
#include "store/ZQFileCenter.h"

namespace {

constexpr double diaryBarHeight = 64;
constexpr double weekPageHeight = 220;
constexpr float fetchedPictureQuality = 0.3f;
constexpr double defaultPictureQuality = 1.0;
constexpr const char* defaultSharePicture = "share_default";

// The encoder gives a byte vector but the share sender is handed a string; the bytes are copied
// unchanged, zeros included.
std::string bytesOf(const std::vector<std::uint8_t>& jpeg) {
    return {jpeg.begin(), jpeg.end()};
}

}  // namespace

SportRecordViewController::~SportRecordViewController() {
    // Ends a list request still in flight, as its rows would have no screen to appear on.
    if (sportConnect) {
        sportConnect->cancelConnect();
    }
}

void SportRecordViewController::loadView() {
    kit::ViewController::loadView();
    buildScene();
}

void SportRecordViewController::buildScene() {
    using kit::Rect;
    using Screen = SportRecordViewController;
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    // Only the page height follows the layout scale. At scale 1 the page ends and the list begins
    // at 64 + 220 = 284, and the 44 high arrows start at 64 + 110 - 22 = 152, centred on the page.
    const double pageHeight = weekPageHeight * kit::Screen::mainScreen().layoutScale();
    const double arrowTop = diaryBarHeight + pageHeight / 2 - 22;
    const double listTop = diaryBarHeight + pageHeight;
    kit::SceneBuilder scene(*this, *view());
    scene.button("btnBack", Rect::make(0, 20, 60, 44), "", "doBackBtn:", &Screen::doBackBtn);
    btnShare = scene.button("btnShare", Rect::make(width - 60, 20, 60, 44), "", "share:", &Screen::share);
    webView = scene.add<kit::WebView>("webView", Rect::make(0, diaryBarHeight, width, pageHeight));
    btnLeft = scene.button("btnLeft", Rect::make(0, arrowTop, 44, 44), "", "doLeftBtn:", &Screen::doLeftBtn);
    btnRight = scene.button("btnRight", Rect::make(width - 44, arrowTop, 44, 44), "",
                            "doRightBtn:", &Screen::doRightBtn);
    tableView = scene.add<kit::TableView>("tableView", Rect::make(0, listTop, width, height - listTop));
}

void SportRecordViewController::viewDidLoad() {
    // The week and the user have to be set first, since both the page's address and the list
    // command are built from them.
    pageString = "0";
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    webView->delegate = weakAs<kit::WebViewDelegate>();
    loadWeekPage();
    tableView->registerNib(SportTableViewCell::nibName, SportTableViewCell::nibName);
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    requestSportRecord();
}

void SportRecordViewController::viewWillAppear(bool) {
    if (!ZQThirdLogin::defaultThirdLoginManager()->checkWX()) {
        btnShare->hidden = true;
    }
}

kit::Value SportRecordViewController::userId() const {
    // Gives a default value when no user was loaded, so callers need no null check.
    return userInfo ? userInfo->userId : kit::Value();
}

void SportRecordViewController::loadWeekPage() {
    kit::WebRequest request;
    request.url =
        RecordPageUrl::make(RecordPageUrl::weekPath, {{"userId", userId().text()}, {"pageNo", pageString}});
    // The week's runs change as they are uploaded: never show a stored page.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    // Clearing the cache drops only local copies; the policy and the header below also ask caches
    // along the way for a fresh page.
    request.cachePolicy = kit::WebRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.timeoutInterval = pageTimeout;
    request.headers["Cache-Control"] = "no-cache";
    webView->scalesPageToFit = true;
    webView->loadRequest(request);
}

void SportRecordViewController::requestSportRecord() {
    requestWeek(pageString);
}

void SportRecordViewController::requestWeek(const std::string& week) {
    // Only one week is requested at a time. Nothing but askedWeek tells which week a reply belongs
    // to, so a late reply to an earlier request would be shown under the wrong week.
    if (sportConnect) {
        sportConnect->cancelConnect();
        sportConnect.reset();
    }
    askedWeek = week;
    sportConnect = UseUrlConnect::initConnecWithRequestXml(
        XmlCommand("getWeekSportsDiary").field("page", week).field("userId", userId()).text(), std::nullopt,
        weakAs<UseUrlConnectDelegate>(), listConnectId, ReplyContext::of(*this));
    sportConnect->connect();
}

// A tap while a week is on its way moves on from that week.
void SportRecordViewController::moveWeek(std::int64_t step) {
    // Counts from the pending week if there is one, else from the week shown: with week 0 on
    // display, two quick taps on the left arrow ask for 1 and then 2.
    requestWeek(std::to_string(kit::Value(askedWeek.value_or(pageString)).intValue() + step));
}

// The page, the rows and a share follow the week shown together.
void SportRecordViewController::showWeek(const std::string& week,
                                         std::vector<std::shared_ptr<ZQSportInfo>> runs) {
    // The first reply is for week 0, whose page viewDidLoad has already loaded, so it only fills
    // the list.
    if (week != pageString) {
        pageString = week;
        loadWeekPage();
    }
    // Replaced before the reload, because the table's callbacks read sportArray for the row count
    // and the cells.
    sportArray = std::move(runs);
    tableView->reloadData();
}

void SportRecordViewController::doLeftBtn() {
    moveWeek(1);
}

void SportRecordViewController::doRightBtn() {
    moveWeek(-1);
}

void SportRecordViewController::doBackBtn() {
    if (kit::NavigationController* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void SportRecordViewController::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    // Handled ahead of the askedWeek test, as a share can be answered while no week is pending.
    if (connectId == shareConnectId) {
        takeShareReply(result);
        return;
    }
    if (connectId != listConnectId || !askedWeek) {
        return;
    }
    // Takes the week and clears askedWeek in one step, so after a refusal too the next tap counts
    // from the week shown.
    const std::string week = *std::exchange(askedWeek, std::nullopt);
    // Only a refusal keeps the week shown; a week without runs is an empty list.
    auto runs = ZQObjectReflectToCategory::getObjectData(std::shared_ptr<ZQSportInfo>(), result);
    // The refusal may be in the reply itself or in the code of its first item. The empty test must
    // come first, since front() is undefined on an empty vector.
    if (ZQObjectReflectToCategory::isRefusal(result) ||
        (!runs.empty() && ReplyCode::ofListItem(runs.front()->rt) == ReplyCode::refused)) {
        kit::Log::line("run diary: the runs of week " + week + " were refused; week " + pageString +
                       " stays");
        return;
    }
    showWeek(week, std::move(runs));
}

void SportRecordViewController::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    // A share that times out ends quietly here. For the list, clearing askedWeek below makes the
    // next tap start from the shown week again.
    if (connectId != listConnectId || !askedWeek) {
        return;
    }
    kit::Log::line("run diary: the runs of week " + *std::exchange(askedWeek, std::nullopt) +
                   " did not come; week " + pageString + " stays");
}

// List.

int SportRecordViewController::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(sportArray.size());
}

double SportRecordViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

std::shared_ptr<kit::TableViewCell> SportRecordViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    // Relies on the nib registered under this name in viewDidLoad; the cast gives null for a cell
    // of another type.
    auto cell = std::dynamic_pointer_cast<SportTableViewCell>(
        table.dequeueReusableCellWithIdentifier(SportTableViewCell::nibName));
    const ZQSportInfo& run = *sportArray.at(static_cast<std::size_t>(indexPath.row));
    char distance[64];
    // Three decimals are always shown, so 5.2 reads 5.200.
    std::snprintf(distance, sizeof distance, "%0.3f", static_cast<float>(run.distance.floatValue()));
    cell->startTime->setText(run.startRunTime.text());
    cell->runTime->setText(run.runTime.text());
    cell->runDistance->setText(distance);
    cell->startDate->setText(run.yearTime.text());
    // Set for odd rows as well, because a reused cell can still have the colour of its former row.
    cell->backgroundColor = indexPath.row % 2 == 0 ? kit::Color::rgba(254 / 255.0, 250 / 255.0, 240 / 255.0)
                                                   : kit::Color::white();
    return cell;
}

void SportRecordViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto& run = sportArray.at(static_cast<std::size_t>(indexPath.row));
    // A row without a run id has no details to fetch.
    if (run->sportId.isEmptyText()) {
        kit::Log::line("run diary: the row has no run id");
        return;
    }
    // The run travels as the segue's sender and is picked up again in prepareForSegue.
    performSegueWithIdentifier(detailsSegue, run);
}

void SportRecordViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != detailsSegue) {
        return;
    }
    auto* details = dynamic_cast<RecordDetailsViewController*>(segue.destination().get());
    // any_cast wants the exact stored type: a sender other than a shared pointer to ZQSportInfo
    // gives null, and the details screen then receives no run.
    const auto* run = std::any_cast<std::shared_ptr<ZQSportInfo>>(&segue.sender());
    if (details && run) {
        details->setPassInfo(*run);
    }
}

// Sharing the week.

void SportRecordViewController::share() {
    kit::ActionSheet::make(SportShareSender::sheetTitle, weakAs<kit::ActionSheetDelegate>(),
                           SportShareSender::cancelTitle, "", SportShareSender::serviceTitles())
        ->showInView();
}

void SportRecordViewController::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    // Cancel and any other index that stands for no service end here, before a request is made.
    if (!SportShareSender::isService(buttonIndex)) {
        return;
    }
    // Uses pageString rather than askedWeek, so the week on display is shared even while another
    // is loading. The final true cancels an earlier share request, leaving only the latest choice
    // to be answered.
    shareRequest.send(
        buttonIndex,
        XmlCommand("getShareSportListUrl").field("userId", userId()).field("pageNo", pageString).text(),
        shareConnectId, weakAs<UseUrlConnectDelegate>(), ReplyContext::of(*this), true);
}

void SportRecordViewController::takeShareReply(const kit::Value& result) {
    if (!shareRequest.take(result)) {
        return;
    }
    // A choice made while the picture loads does not redirect this share.
    kit::WebImageLoader::shared().load(
        shareRequest.shareInfo.pic.text(),
        kit::weakly(this, [style = shareRequest.shareStyle, info = shareRequest.shareInfo](
                              SportRecordViewController& screen, std::shared_ptr<kit::Image> picture) {
            // A fetched picture is encoded at quality 0.3, the fallback at 1.0. If neither is
            // available the bytes stay empty and the share is still sent.
            std::string bytes;
            if (picture) {
                bytes = bytesOf(kit::JpegCodec::encode(*picture, fetchedPictureQuality));
            } else if (auto fallback = kit::Image::named(defaultSharePicture)) {
                bytes = bytesOf(kit::JpegCodec::encode(*fallback, defaultPictureQuality));
            }
            // Posted so that the sender works with the screen on the main loop, wherever the
            // loader calls back. The screen is wrapped weakly a second time because it can go away
            // between the load and this step.
            kit::RunLoop::main().post(
                kit::weakly(&screen, [style, info, bytes](SportRecordViewController& self) {
                    SportShareSender::send(style, info, bytes, self);
                }));
        }));
}
