/*
 * Loads the circle types into a table and reports the tapped one to whoever opened the screen. The
 * pull-down control set up in viewDidLoad triggers requestGuildList, and the reply ends in
 * dealWithData, which either keeps the present rows or replaces them. typeArray and the data
 * source are replaced together, so a row index means the same type in both.
 */
#include "circles/GuildCreateTypeViewController.h"

#include "circles/RefusedListReply.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"

namespace {

constexpr double typeOverlayTop = 74;
constexpr double typeBarHeight = 64;

}  // namespace

void GuildCreateTypeViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    // The table fills what the bar leaves: on a screen 568 high it starts at 64 and is 504 high.
    tableView = kit::View::named(
        "tableView", kit::View::make<kit::TableView>(
                         kit::Rect::make(0, typeBarHeight, bounds.width(), bounds.height() - typeBarHeight)));
    view()->addSubview(tableView);
    kit::SceneBuilder scene(*this, *view());
    scene.button("btnBack", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &GuildCreateTypeViewController::doBackBtn);
}

void GuildCreateTypeViewController::viewDidLoad() {
    const float scale = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    showLoad = ZQShowMessage::initView(view(), static_cast<float>(typeOverlayTop * scale));
    typeData = std::make_shared<GuildTypeDataSource>(
        GuildTypeTableViewCell::nibName,
        [](const std::shared_ptr<ZQAGuildType>& type, GuildTypeTableViewCell& cell) {
            cell.configureForCellWithHiddenguildNumber(*type);
        });
    tableView->registerNib(GuildTypeTableViewCell::nibName, GuildTypeTableViewCell::nibName);
    tableView->dataSource = typeData;
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    // Only pull-down refresh is offered.
    tugUp = ZQTugPullDownAndUp::reloadingOnPullDown(
        tableView, view(),
        kit::weakly(this, [](GuildCreateTypeViewController& screen) { screen.requestGuildList(); }));
}

void GuildCreateTypeViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void GuildCreateTypeViewController::requestGuildList() {
    typeRequest = ZQUrlRequest<ZQAGuildType>::initWithRequestBody(XmlCommand("getSocTypeList").text(),
                                                                  "socType", typeConnectId, true,
                                                                  showLoad->nextLoad(lists_.next(*this)));
    typeRequest->requestResult(*this, [](GuildCreateTypeViewController& screen, const ZQError& error,
                                         const std::optional<TypeList>& list, const auto&) {
        // There is no return here: dealWithData still has to run without a list, since it ends the
        // refresh.
        if (error.code == 1) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
        }
        screen.dealWithData(list);
    });
}

void GuildCreateTypeViewController::dealWithData(const std::optional<TypeList>& list) {
    // Tested before typeArray is cleared, so a refusal leaves the rows already loaded in place.
    if (list && ZQObjectReflectToCategory::isRefusal(*list)) {
        RefusedListReply::keepRows(tugUp, *showLoad, typeArray.empty());
        return;
    }
    typeArray.clear();
    // With no list the array stays empty, and the table is emptied with it.
    if (list) {
        typeArray = *list;
    }
    typeData->setCellItems(typeArray);
    tugUp->doneLoadingTableViewData();
    // The argument is true when there are rows to show.
    showLoad->setNocontentState(!typeArray.empty());
}

void GuildCreateTypeViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Without a registered block a tap only deselects the row; the index check guards the array
    // access below.
    if (!typeBlock || indexPath.row >= static_cast<int>(typeArray.size())) {
        return;
    }
    const auto& type = typeArray[static_cast<std::size_t>(indexPath.row)];
    // The block runs before the screen is popped, so the opener has the choice before it shows
    // again.
    typeBlock(type->socTypeId, type->socTypeName);
    doBackBtn();
}

void GuildCreateTypeViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // tugUp is null until viewDidLoad has created it, and a scroll may be reported earlier.
    if (tugUp && tugUp->headerRefreshView()) {
        tugUp->headerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
}

void GuildCreateTypeViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (tugUp && tugUp->headerRefreshView()) {
        tugUp->headerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
}
