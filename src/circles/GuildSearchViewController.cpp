/*
 * Runs a live circle search: editing the text field leads to a request, and the reply becomes the
 * table's rows. The text callback set in viewDidLoad calls dealWithSearch, which either empties
 * the list or sends a request. Both paths end in showResults, which hands searchArray to rootData
 * and reloads the table. A new search and a cleared field both move searchLane_ on, so they share
 * one order. A chosen row passes its circle's id to opener, which also prepares the segue.
 */
#include "circles/GuildSearchViewController.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"

namespace {

// The bar's buttons start at 20 and are 44 high, so the table begins at 64.
constexpr double searchBarBottom = 64;

}  // namespace

void GuildSearchViewController::loadView() {
    kit::ViewController::loadView();
    using kit::Rect;
    const double width = kit::Screen::mainScreen().width();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", Rect::make(0, 20, 60, 44), "",
                 "doBackBtn:", &GuildSearchViewController::doBackBtn);
    // Leaves 60 on each side for the two buttons: on a width of 375 the field runs from 60 to 315,
    // where searchBtn starts.
    textField = scene.shared(scene.field("textField", Rect::make(60, 27, width - 120, 30), "圈子名称或ID"));
    textField->returnKeyType = kit::TextInput::ReturnKeyType::Search;
    scene.button("searchBtn", Rect::make(width - 60, 20, 60, 44), "",
                 "doSearchBtn:", &GuildSearchViewController::doSearchBtn);
    tabLeView = scene.add<kit::TableView>(
        "tabLeView",
        Rect::make(0, searchBarBottom, width, kit::Screen::mainScreen().height() - searchBarBottom));
    tabLeView->setDelegate(weakAs<kit::TableViewDelegate>());
}

void GuildSearchViewController::viewDidLoad() {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    rootData = GuildRootData::makeWithCellConfigure();
    tabLeView->registerNib(GuildRootTableViewCell::nibName, GuildRootTableViewCell::nibName);
    tabLeView->dataSource = rootData;
    showLoad =
        ZQShowMessage::initView(view(), static_cast<float>(74 * kit::Screen::mainScreen().layoutScale()));
    showLoad->setNocontentState(false);
    showLoad->setLoadState(true);
    textSearch = ZQSearchText::initWithSearchText(textField, maxSearchLength);
    // Any code but editingBegan searches, so the end of editing asks again even if the text is
    // unchanged.
    textSearch->searchTextEditState(
        kit::weakly(this, [](GuildSearchViewController& screen, std::int64_t code) {
            if (code != ZQSearchText::editingBegan) {
                screen.dealWithSearch();
            }
        }));
}

void GuildSearchViewController::viewWillAppear(bool) {
    // The flag starts false, so the first appearance adds nothing; only a return after
    // viewWillDisappear adds the observer, which keeps each removal matched by one addition.
    if (textObserverRemoved_) {
        textSearch->addTextObserver();
        textObserverRemoved_ = false;
    }
}

void GuildSearchViewController::viewWillDisappear(bool) {
    textSearch->removeTextObserver();
    textObserverRemoved_ = true;
}

kit::Value GuildSearchViewController::userId() const {
    return userInfo ? userInfo->userId : kit::Value();
}

void GuildSearchViewController::doSearchBtn() {
    // Only puts the cursor in the field; the request comes from the text callback.
    textField->becomeFirstResponder();
}

void GuildSearchViewController::doBackBtn() {
    if (kit::NavigationController* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

// Searching.

void GuildSearchViewController::dealWithSearch() {
    // An empty field sends no request and drops its rows at once.
    if (textField->text().empty()) {
        searchLane_.supersede();
        searchArray.clear();
        showResults();
        return;
    }
    requestSearchList();
}

void GuildSearchViewController::requestSearchList() {
    searchRequest = ZQUrlRequest<ZQGuildInfo>::initWithRequestBody(
        XmlCommand("findSocsBySocNameOrSocId").field("str", textField->text()).text(), "soc", searchConnectId,
        true, searchLane_.next(*this));
    // Each change of the text searches anew: an older search's answer, or one landing after the
    // field was cleared, shows nothing.
    searchRequest->requestResult(
        *this, [](GuildSearchViewController& screen, const ZQError& error, const auto& list, const auto&) {
            // Returning here keeps the rows of the previous search on screen; other errors go on
            // to the list handler.
            if (error.code == ZQError::connectionFailure().code) {
                ZQShowMessage::showMessage(UserTexts::networkWeak);
                return;
            }
            screen.dealWithRequestResult(list);
        });
}

void GuildSearchViewController::dealWithRequestResult(
    const std::optional<std::vector<std::shared_ptr<ZQGuildInfo>>>& list) {
    // A refusal also leaves the earlier rows alone, whereas a reply without a list counts as empty
    // and clears them.
    if (list && ZQObjectReflectToCategory::isRefusal(*list)) {
        ZQShowMessage::showMessage(UserTexts::systemBusy);
        return;
    }
    searchArray = list.value_or(GuildRootData::Items{});
    showResults();
}

void GuildSearchViewController::showResults() {
    // The flag is true when there is something to show: three results pass true, none passes
    // false.
    showLoad->setNocontentState(!searchArray.empty());
    rootData->setCellItems(searchArray);
    tabLeView->reloadData();
}

// Opening a circle.

void GuildSearchViewController::requestSocDetails(const kit::Value& socId) {
    opener.requestSocDetails(*this, showLoad, socId, userId());
}

void GuildSearchViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    opener.prepareForSegue(segue);
}

double GuildSearchViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

void GuildSearchViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // The index must refer to the rows last given to rootData, since the item is dereferenced
    // directly.
    requestSocDetails(rootData->itemAtIndexPath(indexPath)->socId);
}

void GuildSearchViewController::scrollViewWillBeginDragging(kit::ScrollView&) {
    textField->resignFirstResponder();
}
