/*
 * Lists the supporters of one post and opens the page of the one tapped. Loading runs from the
 * pull-down callback through requestSupportList to listAnswered, which either keeps the old rows
 * or passes the new ones to showSupporters. A tap goes through personOpener_, and the fetched
 * record reaches the next screen in prepareForSegue. passPostId has to be set before the view
 * loads, since both the request and the deletion listener rely on it.
 */
#include "posts/TopicSupportViewController.h"

#include <any>

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "store/ZQFileCenter.h"
#include "ui/ClosingWriter.h"
#include "ui/PersonInfoReceiver.h"
#include "ui/PersonPageOpener.h"
#include "ui/RecordNews.h"

namespace {

constexpr double supportBarHeight = 74;

// The table's top and the offset given to the loading view both come from here, so they stay in
// step: 74 at a layout scale of 1, 111 at 1.5.
double listTop() {
    return supportBarHeight * kit::Screen::mainScreen().layoutScale();
}

}  // namespace

void TopicSupportViewController::loadView() {
    kit::ViewController::loadView();
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    kit::SceneBuilder scene(*this, *view());
    // At a layout scale of 1 the button ends at 64, ten above the list.
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), "",
                 "doBackBtn:", &TopicSupportViewController::doBackBtn);
    auto table = kit::View::named("tableView", kit::View::make<kit::TableView>(
                                                   kit::Rect::make(0, listTop(), width, height - listTop())));
    view()->addSubview(table);
    tableView = table.get();
}

void TopicSupportViewController::viewDidLoad() {
    // Read once for the screen; didSelectRowAtIndexPath uses it to recognise the user's own row.
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    showLoad = ZQShowMessage::initView(view(), static_cast<float>(listTop()));
    supportDataSource = PersonRowsDataSource::initWithCellIdentifier(
        ZQMemberTableViewCell::nibName,
        [](const ZQPersonInfo& person, ZQMemberTableViewCell& cell) { cell.configureForCell(person); });
    tableView->dataSource = supportDataSource;
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    tableView->registerNib(ZQMemberTableViewCell::nibName, ZQMemberTableViewCell::nibName);
    // Set up after showLoad and the data source, because the request started by this callback uses
    // the first and its answer uses both.
    tugLoad = ZQTugPullDownAndUp::reloadingOnPullDown(
        std::static_pointer_cast<kit::TableView>(tableView->shared_from_this()), view(),
        kit::weakly(this, [](TopicSupportViewController& screen) { screen.requestSupportList(); }));
    // A deleted post has no supporters to show; whatever stands over the list stays.
    RecordNews::listen(
        shared_from_this(), postDeletionNews,
        kit::weakly(this, [](TopicSupportViewController& screen, const kit::Value& postId, bool) {
            if (postId.text() == screen.passPostId.text()) {
                ClosingWriter::close(screen);
            }
        }));
}

void TopicSupportViewController::requestSupportList() {
    const std::string command =
        XmlCommand("getPostSupportUser").field("postId", passPostId).field("size", 0).text();
    supportRequest = ZQUrlRequest<ZQPersonInfo>::initWithRequestBody(
        command, std::nullopt, listConnectId, true, showLoad->nextLoad(lists_.next(*this)));
    supportRequest->requestResult(
        *this, [](TopicSupportViewController& screen, const ZQError& error,
                  const std::optional<ZQUrlRequest<ZQPersonInfo>::RecordList>& list,
                  const std::shared_ptr<ZQPersonInfo>&) { screen.listAnswered(error, list); });
}

// Three outcomes: a connection failure tells the user and empties the list, a refusal keeps the
// rows already shown, and anything else replaces them. An answer without a list counts as an empty
// list.
void TopicSupportViewController::listAnswered(
    const ZQError& error, const std::optional<ZQUrlRequest<ZQPersonInfo>::RecordList>& list) {
    if (error.code == ZQError::connectionFailure().code) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
        showSupporters({});
        return;
    }
    auto supporters = list.value_or(ZQUrlRequest<ZQPersonInfo>::RecordList{});
    if (ZQObjectReflectToCategory::isRefusal(supporters)) {
        // This path never reaches showSupporters, so the pull-down has to be ended here. The
        // no-content state is set only when no earlier load left rows to keep.
        tugLoad->tugReloadingAndRefresh();
        if (supportArray.empty()) {
            showLoad->setNocontentState(false);
        }
        return;
    }
    showSupporters(std::move(supporters));
}

void TopicSupportViewController::showSupporters(std::vector<std::shared_ptr<ZQPersonInfo>> supporters) {
    supportArray = std::move(supporters);
    // The argument says whether there is something to show, so a filled list passes true.
    // supportArray must already hold the new rows here, as the parameter has been moved from.
    showLoad->setNocontentState(!supportArray.empty());
    supportDataSource->setCellItems(supportArray);
    tugLoad->doneLoadingTableViewData();
}

double TopicSupportViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

// The row stays selected while the person's record is fetched.
void TopicSupportViewController::didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    auto person = supportDataSource->itemAtIndexPath(indexPath);
    const std::string ownId = userInfo ? userInfo->userId.text() : std::string();
    // A row without a person and the user's own row both do nothing.
    if (!person || person->userId.text() == ownId) {
        return;
    }
    // The segue name is handed over with the id; the record comes back as the segue's sender and
    // is unpacked in prepareForSegue.
    personOpener_.open(*this, showLoad, person->userId, personSegue);
}

void TopicSupportViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != personSegue) {
        return;
    }
    auto* person = dynamic_cast<PersonInfoReceiver*>(segue.destination().get());
    // The pointer form of any_cast gives null for another type instead of throwing, and so does
    // the dynamic_cast above. A destination or sender of an unexpected kind is therefore passed
    // over. The type must match exactly: a sender holding a plain record instead of a shared_ptr
    // would not be found.
    const auto* info = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
    if (person && info) {
        person->setPassInfo(*info);
    }
}

void TopicSupportViewController::doBackBtn() {
    if (kit::NavigationController* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}
