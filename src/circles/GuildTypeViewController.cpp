/*
 * Lists the circles of the type in passInfo and opens the one chosen. Pulling the table down runs
 * requestGuildlist, whose reply goes through dealWithRequestGuildList into dataSource. The scroll
 * callbacks feed the pull gesture to tugUp's header view, while showLoad follows the loading and
 * the empty state. The user's id goes both into the list command and to opener when a row is
 * chosen.
 */
#include "circles/GuildTypeViewController.h"

#include "circles/RefusedListReply.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"

namespace {

// Matches the bottom of the title bar, whose views start at 20 and are 44 high.
constexpr double typeListTop = 64;

}  // namespace

void GuildTypeViewController::loadView() {
    kit::ViewController::loadView();
    const double width = kit::Screen::mainScreen().width();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), "",
                 "doBackBtn:", &GuildTypeViewController::doBackBtn);
    typeName = scene.label("typeName", kit::Rect::make(60, 20, width - 120, 44));
    typeName->textAlignment = kit::TextAlignment::Center;
    tableView = kit::View::named(
        "tableView", kit::View::make<kit::TableView>(kit::Rect::make(
                         0, typeListTop, width, kit::Screen::mainScreen().height() - typeListTop)));
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    view()->addSubview(tableView);
}

void GuildTypeViewController::viewDidLoad() {
    // A missing passInfo gives an empty title here and an empty type id in the request.
    typeName->setText(passInfo ? passInfo->socTypeName.text() : "");
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    dataSource = GuildRootData::makeWithCellConfigure();
    tableView->dataSource = dataSource;
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    tableView->registerNib(GuildRootTableViewCell::nibName, GuildRootTableViewCell::nibName);
    showLoad =
        ZQShowMessage::initView(view(), static_cast<float>(74 * kit::Screen::mainScreen().layoutScale()));
    // The type's circles come whole: nothing loads more.
    tugUp = ZQTugPullDownAndUp::reloadingOnPullDown(
        tableView, view(),
        kit::weakly(this, [](GuildTypeViewController& screen) { screen.requestGuildlist(); }));
}

kit::Value GuildTypeViewController::userId() const {
    return userInfo ? userInfo->userId : kit::Value();
}

void GuildTypeViewController::requestGuildlist() {
    guildRequest = ZQUrlRequest<ZQGuildInfo>::initWithRequestBody(
        XmlCommand("getSocListBySocType")
            .field("userId", userId())
            .field("socTypeId", passInfo ? passInfo->socTypeId : kit::Value())
            .text(),
        "soc", listConnectId, true, showLoad->nextLoad(lists_.next(*this)));
    guildRequest->requestResult(
        *this, [](GuildTypeViewController& screen, const ZQError& error, const auto& list, const auto&) {
            // There is no return after the message: the list handler must still run, since it is
            // what tells tugUp that loading is over.
            if (error.code == ZQError::connectionFailure().code) {
                ZQShowMessage::showMessage(UserTexts::networkWeak);
            }
            screen.dealWithRequestGuildList(list);
        });
}

void GuildTypeViewController::dealWithRequestGuildList(
    const std::optional<std::vector<std::shared_ptr<ZQGuildInfo>>>& list) {
    // A refusal arrives as a list too, so it is caught before setCellItems could show it as rows.
    // The present rows stay, and keepRows is told whether there are any.
    if (list && ZQObjectReflectToCategory::isRefusal(*list)) {
        RefusedListReply::keepRows(tugUp, *showLoad, dataSource->items.empty());
        return;
    }
    // A reply without a list empties the table. The items are set first because the content state
    // below reads them: two circles pass true, none passes false.
    dataSource->setCellItems(list.value_or(GuildRootData::Items{}));
    tugUp->doneLoadingTableViewData();
    showLoad->setNocontentState(!dataSource->items.empty());
}

void GuildTypeViewController::requestSocDetails(const kit::Value& socId) {
    opener.requestSocDetails(*this, showLoad, socId, userId());
}

void GuildTypeViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    opener.prepareForSegue(segue);
}

void GuildTypeViewController::doBackBtn() {
    if (kit::NavigationController* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

double GuildTypeViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

void GuildTypeViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    requestSocDetails(dataSource->itemAtIndexPath(indexPath)->socId);
}

void GuildTypeViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // The table gets its delegate in loadView, before viewDidLoad creates tugUp, so a scroll
    // callback may find it still null.
    if (tugUp && tugUp->headerRefreshView()) {
        tugUp->headerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
}

void GuildTypeViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    // The header view is told of the release whether or not the list goes on decelerating.
    if (tugUp && tugUp->headerRefreshView()) {
        tugUp->headerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
}
