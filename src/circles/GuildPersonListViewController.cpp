/*
 * Runs the person list that the member and join-request screens build on. loadView makes the
 * table, setUpList then ties it to the subclass's data source and starts the pull-down, whose
 * reload calls the subclass's requestList. That goes out through sendListCommand, and the reply
 * comes back to dealWithRequestMemberList, which replaces rows_ and hands them to the data source.
 * Taps and removals index into the same rows_.
 */
#include "circles/GuildPersonListViewController.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/UrlInfomation.h"
#include "net/UserTexts.h"
#include "store/ZQFileCenter.h"
#include "ui/PersonInfoReceiver.h"

namespace {

// The back button's top and height, 20 + 44, so the table begins right where the button ends.
constexpr double topBarHeight = 64;

}  // namespace

void GuildPersonListViewController::loadView() {
    kit::ViewController::loadView();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &GuildPersonListViewController::doBackBtn);
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    auto table =
        kit::View::named("tableView", kit::View::make<kit::TableView>(kit::Rect::make(
                                          0, topBarHeight, bounds.width(), bounds.height() - topBarHeight)));
    tableView = table.get();
    view()->addSubview(table);
}

// tableView is a bare pointer, so the owning one is taken from the table itself; this works only
// after loadView has made it.
std::shared_ptr<kit::TableView> GuildPersonListViewController::sharedTable() const {
    return std::static_pointer_cast<kit::TableView>(tableView->shared_from_this());
}

void GuildPersonListViewController::setUpList(const std::shared_ptr<ZQPersonListDataSource>& source) {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // Held weakly, as the table holds it too, so the subclass must keep the source in a member of
    // its own.
    dataSource_ = source;
    // Read once here, which is why setPassInfo has to come before the screen loads.
    source->guildInfo = passInfo;
    tableView->dataSource = source;
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    tableView->registerNib(ZQMemberTableViewCell::nibName, source->cellIdentifier);
    const float s = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    // Must exist before the pull-down below, which asks for the list at once: sendListCommand
    // takes its loading from showLoad.
    showLoad = ZQShowMessage::initView(view(), 74 * s);
    tugLoad = ZQTugPullDownAndUp::reloadingOnPullDown(
        sharedTable(), view(),
        kit::weakly(this, [](GuildPersonListViewController& screen) { screen.requestList(); }));
}

std::shared_ptr<ZQUrlRequest<ZQPersonInfo>> GuildPersonListViewController::sendListCommand(
    const std::string& command, const std::string& opType) {
    auto request = ZQUrlRequest<ZQPersonInfo>::initWithRequestBody(command, "soc", opType, true,
                                                                   showLoad->nextLoad(lists_.next(*this)));
    request->requestResult(*this, [](GuildPersonListViewController& screen, const ZQError& error,
                                     const std::optional<PersonList>& list, const auto&) {
        // A failure shows its message and still goes on, so the missing list empties the rows and
        // the pull-down gets its end.
        if (error.code != 0) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
        }
        screen.dealWithRequestMemberList(list);
    });
    return request;
}

void GuildPersonListViewController::dealWithRequestMemberList(const std::optional<PersonList>& list) {
    // Checked before rows_ is touched, since a refusal arrives as an ordinary list whose first
    // item is no person.
    if (list && ZQObjectReflectToCategory::isRefusal(*list)) {
        tugLoad->tugReloadingAndRefresh();
        ZQShowMessage::showMessage(UserTexts::systemBusy);
        showLoad->setNocontentState(false);
        return;
    }
    rows_ = list.value_or(PersonList{});
    // The flag says that there is content: 3 rows pass true, an empty list passes false.
    showLoad->setNocontentState(!rows_.empty());
    if (auto source = dataSource_.lock()) {
        source->setCellItems(rows_);
    }
    tugLoad->doneLoadingTableViewData();
}

void GuildPersonListViewController::removeRow(std::int64_t row) {
    // The index may no longer fit: row 5 of a list that now has 3 drops nothing, and the table is
    // still reloaded.
    if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) {
        rows_.erase(rows_.begin() + row);
    }
    if (auto source = dataSource_.lock()) {
        source->setCellItems(rows_);
    }
    tableView->reloadData();
}

void GuildPersonListViewController::didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows_.size()) {
        return;
    }
    const ZQPersonInfo& person = *rows_[static_cast<std::size_t>(indexPath.row)];
    // The user's own row opens nothing and sends nothing.
    if (userInfo && person.userId == userInfo->userId) {
        return;
    }
    personOpener_.open(*this, showLoad, person.userId, personSegue_);
}

void GuildPersonListViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != personSegue_) {
        return;
    }
    auto* page = dynamic_cast<PersonInfoReceiver*>(segue.destination().get());
    // The pointer form of any_cast gives null on another type instead of throwing, so the sender
    // must be exactly this shared_ptr for the page to get its record.
    const auto* record = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
    if (page && record) {
        page->setPassInfo(*record);
    }
}

void GuildPersonListViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}
