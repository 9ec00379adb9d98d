/*
 * Shows two lists side by side in one scroll view: circle types on the left, the user's own
 * circles on the right. functionFlag names the page in view and decides the tab buttons, the
 * scroll offset and the refresh control used. Each page's list is requested through its own
 * pull-down, made when the page is first shown, and the reply fills that page's data source and
 * sets the shared overlay. A tapped type opens by segue, while a tapped circle or banner goes
 * through the opener.
 */
#include "circles/GuildRootViewController.h"

#include <any>

#include "circles/GuildCreateSuccessReceiver.h"
#include "circles/GuildTypeViewController.h"
#include "circles/RefusedListReply.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQUrlRequest.h"
#include "store/ZQFileCenter.h"
#include "ui/ColorHex.h"

namespace {

// Unscaled; multiply by layoutScale wherever it is used, or the lists and the overlay no longer
// start at the same height.
constexpr double topBarBottom = 74;
constexpr double headerHeight = 190;
constexpr double slideSeconds = 0.4;
constexpr const char* leftTabImage = "TopicLeftBtn";
constexpr const char* rightTabImage = "TopicRightBtn";
constexpr const char* connectionFailed = UserTexts::networkWeak;

double listHeight() {
    // On a screen 667 high at scale 1 this is 667 - 74 = 593.
    return kit::Screen::mainScreen().height() - topBarBottom * kit::Screen::mainScreen().layoutScale();
}

template <class Record>
bool isRefused(const std::optional<std::vector<std::shared_ptr<Record>>>& list) {
    // A missing list, as after a failure, is no refusal: it goes on to the callers' value_or and
    // empties the rows.
    return list && ZQObjectReflectToCategory::isRefusal(*list);
}

}  // namespace

void GuildRootViewController::loadView() {
    kit::ViewController::loadView();
    buildScene();
}

void GuildRootViewController::buildScene() {
    using kit::Rect;
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", Rect::make(0, 20, 60, 44), "", "doBackBtn:", &GuildRootViewController::doBackBtn);
    topImage = scene.add<kit::ImageView>("topImage", Rect::make(width / 2 - 100, 20, 200, 44));
    topImage->setImageNamed(leftTabImage);
    kit::Button* hall = scene.button("hallBtn", Rect::make(width / 2 - 100, 20, 100, 44), "圈子大厅",
                                     "doHallBtn:", &GuildRootViewController::doHallBtn);
    // showPage finds both buttons by these tags and uses them unchecked, so the tags must stay on
    // buttons in this view.
    hall->tag = hallButtonTag;
    hall->selected = true;
    hall->enabled = false;
    kit::Button* mine = scene.button("mineBtn", Rect::make(width / 2, 20, 100, 44), "我的圈子",
                                     "doMIneBtn:", &GuildRootViewController::doMIneBtn);
    mine->tag = mineButtonTag;
    scene.button("serchBtn", Rect::make(width - 60, 20, 60, 44), "",
                 "doSerchBtn:", &GuildRootViewController::doSerchBtn);

    const double listTop = topBarBottom * kit::Screen::mainScreen().layoutScale();
    scrolView = scene.add<kit::ScrollView>("scrolView", Rect::make(0, listTop, width, listHeight()));
    // Twice the screen's width, one screen for each page: on a 375-point screen the types start at
    // 0 and the user's circles at 375.
    scrolView->contentSize = {width * 2, listHeight()};
    scrolView->pagingEnabled = true;
    // Added after the scroll view, so that the button lies over the lists.
    createBtn = scene.button("createBtn", Rect::make(width / 2 - 30, height - 80, 60, 60), "",
                             "doCreateBtn:", &GuildRootViewController::doCreateBtn);
}

std::shared_ptr<kit::TableView> GuildRootViewController::addTable(
    double x, std::weak_ptr<kit::TableViewDataSource> source, const char* cellNib) {
    auto table = kit::View::make<kit::TableView>(
        kit::Rect::make(x, 0, kit::Screen::mainScreen().width(), listHeight()));
    // The table takes a weak pointer, so the screen has to own the source, as typeData and
    // rootDataSource do.
    table->dataSource = std::move(source);
    // Both tables report to this screen, which is why the delegate methods compare the table's
    // address to tell the pages apart.
    table->setDelegate(weakAs<kit::TableViewDelegate>());
    // The nib's name serves as the cell identifier too, and the data source must ask for cells
    // under that same name.
    table->registerNib(cellNib, cellNib);
    table->separatorStyle = kit::TableView::SeparatorStyle::None;
    scrolView->addSubview(table);
    return table;
}

void GuildRootViewController::viewDidLoad() {
    functionFlag = typesPage;
    contentOffset = 0;
    // Pages change by the tab buttons only; a sideways swipe would move the view without updating
    // functionFlag.
    scrolView->scrollEnabled = false;
    // The button's resting place, taken before any drag can move it; switchToPage and
    // scrollViewDidScroll return it here.
    upRect = createBtn->frame();
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();

    typeData = std::make_shared<GuildTypeDataSource>(
        GuildTypeTableViewCell::nibName, [](const std::shared_ptr<ZQAGuildType>& type,
                                            GuildTypeTableViewCell& cell) { cell.configureForCell(*type); });
    tableView = kit::View::named("tableView", addTable(0, typeData, GuildTypeTableViewCell::nibName));
    rootDataSource = GuildRootData::makeWithCellConfigure();
    mineTableView = kit::View::named(
        "mineTableView",
        addTable(kit::Screen::mainScreen().width(), rootDataSource, GuildRootTableViewCell::nibName));

    // A flag from the opening screen starts on the user's circles. showPage is used rather than
    // switchToPage because the overlay and the refresh controls are not made yet.
    if (!passFlag.isNil()) {
        showPage(minePage);
    }
    // Has to come before makeRefresh, whose first reload asks showLoad for its loading.
    showLoad = ZQShowMessage::initView(
        view(), static_cast<float>(topBarBottom * kit::Screen::mainScreen().layoutScale()));
    // Has to come before typesHeader, which puts the banner's view into the header.
    banner = std::make_shared<TopicBannerFeed>(weakAs<ZQBannerViewDelegate>());
    tableView->setTableHeaderView(typesHeader());
    // Only the page in view loads now; the other gets its control, and with it its first list,
    // from reloadShownPage.
    if (functionFlag == typesPage) {
        upFresh = makeRefresh(typesPage);
    } else {
        upFresh2 = makeRefresh(minePage);
    }
}

std::shared_ptr<kit::View> GuildRootViewController::typesHeader() const {
    const double width = kit::Screen::mainScreen().width();
    auto header = kit::View::make(kit::Rect::make(0, 0, width, headerHeight));
    header->backgroundColor = ColorHex::colorWithHexString("edeef0");
    header->addSubview(banner->bannerView);
    kit::Label* heading =
        kit::SceneBuilder(*this, *header)
            .label("recommendLab", kit::Rect::make(10, TopicBannerFeed::bannerHeight, width - 10, 30),
                   "推荐的圈子");
    heading->fontName = "Helvetica";
    heading->fontSize = 13;
    heading->textColor = ColorHex::colorWithHexString("444444");
    heading->backgroundColor = kit::Color::clear();
    return header;
}

// A page's reload may wait for its list out: it asks for its own page's list, whichever is shown then.
std::shared_ptr<ZQTugPullDownAndUp> GuildRootViewController::makeRefresh(std::int64_t page) {
    return ZQTugPullDownAndUp::reloadingOnPullDown(
        page == minePage ? mineTableView : tableView, view(),
        kit::weakly(this, [page](GuildRootViewController& screen) { screen.requestGuildList(page); }));
}

// Through the page's pull-down, so a list still out is not asked again over it.
void GuildRootViewController::reloadShownPage() {
    // A reference, so that a control made below is stored in the page's own member.
    auto& refresh = functionFlag == minePage ? upFresh2 : upFresh;
    if (refresh) {
        refresh->refreshView();
    } else {
        // First visit to this page: making the control already asks for the list, so no
        // refreshView follows.
        refresh = makeRefresh(functionFlag);
    }
}

void GuildRootViewController::viewWillAppear(bool) {
    // Puts the page named by functionFlag back in view, without animation, each time the screen
    // appears.
    scrolView->setContentOffset({functionFlag == minePage ? kit::Screen::mainScreen().width() : 0, 0}, false);
    banner->requestPhotoWallAd(userId());
}

kit::Value GuildRootViewController::userId() const {
    // Without a stored user the value is nil, and the requests go out with it.
    return userInfo ? userInfo->userId : kit::Value();
}

// Pages.

// The tab state of a page: its button chosen, the other one free to tap, the list in view.
void GuildRootViewController::showPage(std::int64_t page) {
    functionFlag = page;
    auto* hall = dynamic_cast<kit::Button*>(view()->viewWithTag(hallButtonTag));
    auto* mine = dynamic_cast<kit::Button*>(view()->viewWithTag(mineButtonTag));
    const bool onMine = page == minePage;
    hall->selected = !onMine;
    // The button of the page in view is off, so a second tap on it cannot ask for the same list
    // again.
    hall->enabled = onMine;
    mine->selected = onMine;
    mine->enabled = !onMine;
    topImage->setImageNamed(onMine ? rightTabImage : leftTabImage);
    scrolView->setContentOffset({onMine ? kit::Screen::mainScreen().width() : 0, 0}, false);
}

void GuildRootViewController::switchToPage(std::int64_t page) {
    // Comes before reloadShownPage, since it is meant for the load which that call starts.
    showLoad->coverNextLoad();
    // The overlay is shared, so a no-content picture left by the other page is cleared before this
    // page's reply is in.
    showLoad->setNocontentState(true);
    showPage(page);
    // A drag on the other list may have left the button below the screen.
    createBtn->setFrame(upRect);
    reloadShownPage();
}

void GuildRootViewController::doHallBtn() {
    switchToPage(typesPage);
}

void GuildRootViewController::doMIneBtn() {
    switchToPage(minePage);
}

void GuildRootViewController::doBackBtn() {
    if (kit::NavigationController* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void GuildRootViewController::doCreateBtn() {
    performSegueWithIdentifier(createSegue);
}

void GuildRootViewController::doSerchBtn() {
    performSegueWithIdentifier(searchSegue);
}

// Lists.

void GuildRootViewController::requestGuildList(std::int64_t page) {
    // Each page counts its requests in a lane of its own, so a newer list of types does not make a
    // list of the user's circles out of date, nor the other way round.
    if (page == minePage) {
        auto request = ZQUrlRequest<ZQGuildInfo>::initWithRequestBody(
            XmlCommand("findMySocs").field("userId", userId()).text(), "soc", mineConnectId, true,
            showLoad->nextLoad(mineLists_.next(*this)));
        request->requestResult(
            *this, [](GuildRootViewController& screen, const ZQError& error, const auto& list, const auto&) {
                // Only a connection failure gets a message here; whatever the error, the list goes
                // on to be dealt with.
                if (error.code == ZQError::connectionFailure().code) {
                    ZQShowMessage::showMessage(connectionFailed);
                }
                screen.dealWithGuildResult(list);
            });
        // One member serves both pages and holds the request sent last.
        guildRequest = request;
        return;
    }
    auto request = ZQUrlRequest<ZQAGuildType>::initWithRequestBody(
        XmlCommand("getSocTypeList").text(), "socType", typesConnectId, true,
        showLoad->nextLoad(typeLists_.next(*this)));
    request->requestResult(
        *this, [](GuildRootViewController& screen, const ZQError& error, const auto& list, const auto&) {
            if (error.code == ZQError::connectionFailure().code) {
                ZQShowMessage::showMessage(connectionFailed);
            }
            screen.dealWithGuildType(list);
        });
    guildRequest = request;
}

void GuildRootViewController::dealWithGuildType(
    const std::optional<std::vector<std::shared_ptr<ZQAGuildType>>>& list) {
    // A refusal leaves the old rows in place; the last argument tells keepRows whether there are
    // any.
    if (isRefused(list)) {
        RefusedListReply::keepRows(upFresh, *showLoad, typeData->items.empty());
        return;
    }
    typeData->setCellItems(list.value_or(GuildTypeDataSource::Items{}));
    // Relies on the page's control being set, so requests for this list should start from
    // makeRefresh's reload.
    upFresh->doneLoadingTableViewData();
    showLoad->setNocontentState(!typeData->items.empty());
}

void GuildRootViewController::dealWithGuildResult(
    const std::optional<std::vector<std::shared_ptr<ZQGuildInfo>>>& list) {
    if (isRefused(list)) {
        RefusedListReply::keepRows(upFresh2, *showLoad, rootDataSource->items.empty());
        return;
    }
    // Same course as for the types: a list replaces the rows, a missing one empties them.
    rootDataSource->setCellItems(list.value_or(GuildRootData::Items{}));
    upFresh2->doneLoadingTableViewData();
    showLoad->setNocontentState(!rootDataSource->items.empty());
}

std::size_t GuildRootViewController::shownCount() const {
    return functionFlag == minePage ? rootDataSource->items.size() : typeData->items.size();
}

// Banner and circle opening.

void GuildRootViewController::bannerViewItemDidSelectPage(std::int64_t page) {
    // A page without a topic gives an empty result, and the tap opens nothing.
    if (auto topicId = banner->topicIdAtPage(page)) {
        requestSocDetails(*topicId);
    }
}

void GuildRootViewController::requestSocDetails(const kit::Value& socId) {
    opener.requestSocDetails(*this, showLoad, socId, userId());
}

void GuildRootViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() == createSegue) {
        if (auto* creation = dynamic_cast<GuildCreateSuccessReceiver*>(segue.destination().get())) {
            creation->createGuildSuccess(kit::weakly(this, [](GuildRootViewController& screen) {
                // Counts the rows of the page in view when the creation succeeds, not when the
                // form was opened. A list longer than the limit is left as it is, without the new
                // circle until its next reload.
                if (screen.shownCount() <= reloadAfterCreateLimit) {
                    screen.reloadShownPage();
                }
            }));
        }
    } else if (segue.identifier() == typeSegue) {
        auto* circles = dynamic_cast<GuildTypeViewController*>(segue.destination().get());
        // Must name exactly the type that didSelectRowAtIndexPath sends; with any other the cast
        // gives null and the page opens without its type.
        const auto* type = std::any_cast<std::shared_ptr<ZQAGuildType>>(&segue.sender());
        if (circles && type) {
            circles->passInfo = *type;
        }
    } else {
        // Every other segue ends up here, the search one included.
        opener.prepareForSegue(segue);
    }
}

// Table delegate.

double GuildRootViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

void GuildRootViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (&table == tableView.get()) {
        // The record travels as the segue's sender and is read back in prepareForSegue.
        performSegueWithIdentifier(typeSegue, typeData->itemAtIndexPath(indexPath));
    } else {
        requestSocDetails(rootDataSource->itemAtIndexPath(indexPath)->socId);
    }
}

std::shared_ptr<ZQTugPullDownAndUp>& GuildRootViewController::refreshOf(const kit::View& table) {
    // Any view but the types table counts as the user's circles. The control may be null while its
    // page has not been shown, so callers check it.
    return &table == tableView.get() ? upFresh : upFresh2;
}

// Dragging a list up slides the create button below the screen; dragging down brings it back.
void GuildRootViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    const double offset = scrollView.contentOffset().y;
    // Only a finger on the list moves the button; a list that coasts or is scrolled by code leaves
    // it alone.
    if (scrollView.isDragging()) {
        const double screenWidth = kit::Screen::mainScreen().width();
        const double screenHeight = kit::Screen::mainScreen().height();
        // The centre tells whether the button is already away, so the slide is not started on each
        // scroll step. On a screen 667 high the button rests with its centre at 587 + 30 = 617 and
        // is sent to 667 + 30 = 697, just out of sight.
        if (offset > contentOffset && createBtn->center().y < screenHeight) {
            const double buttonHeight = createBtn->frame().size.height;
            kit::View::animate(slideSeconds, [this, screenWidth, screenHeight, buttonHeight] {
                createBtn->setCenter({screenWidth / 2, screenHeight + buttonHeight / 2});
            });
        } else if (offset < contentOffset && createBtn->center().y > screenHeight) {
            kit::View::animate(slideSeconds, [this] { createBtn->setFrame(upRect); });
        }
    }
    // Kept up to date outside drags too, so the next drag is compared with where the list really
    // stands.
    contentOffset = offset;
    auto& refresh = refreshOf(scrollView);
    if (refresh && refresh->headerRefreshView()) {
        refresh->headerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
}

void GuildRootViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    auto& refresh = refreshOf(scrollView);
    // The header view follows the pull only through these two forwarded calls; without this one it
    // would not learn that the finger was lifted.
    if (refresh && refresh->headerRefreshView()) {
        refresh->headerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
}
