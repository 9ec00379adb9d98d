/*
 * Runs the screen that searches for people by name. Each text change sends a findFriend request
 * through lookChannel, whose finished reply reloads the table, and a tap on a row opens that
 * person's page. Controls are made in loadView, wired in viewDidLoad, and observed only between
 * viewWillAppear and viewWillDisappear. The table draws straight from the result list, so a change
 * to the list has to be followed by a reload.
 */
#include "chat/LookForViewController.h"

#include "chat/FieldLimit.h"
#include "chat/FriendRowBuilder.h"
#include "chat/PersonPageLink.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"
#include "ui/ColorHex.h"

namespace {

constexpr const char* searchNotification = "parserAddLookRequest";
constexpr double lookForListTop = 74;

double lookForRowHeight() {
    // A screen 480 high gives rows of 48.
    return kit::Screen::mainScreen().height() / 10;
}

}  // namespace

LookForViewController::LookForViewController() {
    // These five elements are what the rows and the tap handler use. The channel keeps its default
    // of emptying at the end of a complete reply, so each result replaces the last, while a reply
    // cut short leaves the shown rows valid.
    lookChannel = std::make_shared<FriendListChannel>(
        ChatChannel::Kind{searchNotification, XmlPostConnection::timeoutSeconds, false},
        std::vector<FriendListChannel::Element>{{"userId", &FriendInfo::c_userId},
                                                {"userHead", &FriendInfo::c_userHead},
                                                {"userSex", &FriendInfo::c_userSex},
                                                {"userName", &FriendInfo::c_userName},
                                                {"userSign", &FriendInfo::c_userSign}});
}

LookForViewController::~LookForViewController() {
    // Covers a screen destroyed without having disappeared. The plain pointer is needed because
    // shared_from_this() cannot be used during destruction.
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
}

void LookForViewController::loadView() {
    // The base call comes first because the scene builder needs view() to exist.
    kit::ViewController::loadView();
    const kit::Rect screen = kit::Screen::mainScreen().bounds();
    const double s = kit::Screen::mainScreen().layoutScale();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 50, 44), UserTexts::back,
                 "doBack:", &LookForViewController::doBack);
    // Reaches 5 points past the field on both sides: on a screen 320 wide it spans 55 to 255 and
    // the field 60 to 250. A tap on that margin puts the cursor in the field.
    scene.button("resignBtn", kit::Rect::make(55, 27, screen.width() - 120, 30), "",
                 "doResignBtn:", &LookForViewController::doResignBtn);
    lookTextField =
        scene.field("lookTextField", kit::Rect::make(60, 27, screen.width() - 130, 30), "搜索好友");
    scene.button("cancelBtn", kit::Rect::make(screen.width() - 65, 20, 60, 44), UserTexts::cancel,
                 "doCancelBtn:", &LookForViewController::doCancelBtn);
    lookForTable = scene.add<kit::TableView>(
        "lookForTable",
        kit::Rect::make(0, lookForListTop * s, screen.width(), screen.height() - lookForListTop * s));
    // The identifier must match the one dequeued in cellForRowAtIndexPath.
    lookForTable->registerClass("lookcell", [] {
        return std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "lookcell");
    });
}

void LookForViewController::viewDidLoad() {
    lookTextField->delegate = weakAs<kit::TextFieldDelegate>();
    lookForTable->dataSource = weakAs<kit::TableViewDataSource>();
    lookForTable->setDelegate(weakAs<kit::TableViewDelegate>());
    showLoad = ZQShowMessage::initView(view(), lookForListTop * kit::Screen::mainScreen().layoutScale());
    showLoad->setLoadState(true);
    // Kept to recognise the user's own row on a tap; requestSearch loads the user afresh for each
    // request.
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    lookChannel->ownedBy(weak_from_this());
    lookChannel->onFinished = kit::weakly(this, [](LookForViewController& screen) {
        // The argument is true when there are rows; the places that pass false do so for an empty
        // list.
        screen.showLoad->setNocontentState(!screen.lookArray().empty());
        screen.parserAddUpdataLookResult();
    });
    lookChannel->onFailure =
        kit::weakly(this, [](LookForViewController& screen, bool stored) { screen.searchFailed(stored); });
}

// Registers anew on each appearance, matching the removal in viewWillDisappear, so observers do
// not pile up when the user returns from a person's page.
void LookForViewController::viewWillAppear(bool) {
    lookForTable->separatorStyle = kit::TableView::SeparatorStyle::None;
    lookForTable->backgroundColor = ColorHex::colorWithHexString("f3f3f3");
    auto self = shared_from_this();
    lookChannel->observe(self);
    // Passing the field's notification object limits this to changes in this field.
    kit::NotificationCenter::defaultCenter().addObserver(
        self, kit::TextField::textDidChangeNotification,
        kit::weakly(this,
                    [](LookForViewController& screen, const kit::Notification&) { screen.textChanged(); }),
        lookTextField->notificationObject());
}

void LookForViewController::viewWillDisappear(bool) {
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
}

// Search.

bool LookForViewController::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                          const std::string& replacementString) {
    return FieldLimit::allowsChange(field, range, replacementString, searchLimit);
}

void LookForViewController::textChanged() {
    // Clamping comes first, because requestSearch reads the text back from the field. An emptied
    // field sends a request too, unlike at the end of editing.
    FieldLimit::clamp(*lookTextField, searchLimit);
    requestSearch();
}

void LookForViewController::textFieldDidEndEditing(kit::TextField& field) {
    if (!field.text().empty()) {
        requestSearch();
    }
}

bool LookForViewController::textFieldShouldReturn(kit::TextField& field) {
    // Giving up focus ends editing, and textFieldDidEndEditing then sends the search, so none is
    // sent here.
    field.resignFirstResponder();
    return true;
}

void LookForViewController::scrollViewWillBeginDragging(kit::ScrollView&) {
    lookTextField->resignFirstResponder();
}

void LookForViewController::requestSearch() {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    lookChannel->start(XmlCommand("findFriend")
                           .field("userName", lookTextField->text())
                           .field("userId", user ? user->userId : kit::Value())
                           .text());
}

void LookForViewController::searchFailed(bool stored) {
    ZQShowMessage::showMessage(UserTexts::networkWeak);
    // Rows from an earlier search stay in view; the empty state is set only if there are none, and
    // only when stored is true.
    if (stored && lookArray().empty()) {
        showLoad->setNocontentState(false);
    }
}

void LookForViewController::parserAddUpdataLookResult() {
    lookForTable->reloadData();
}

// Buttons.

void LookForViewController::doCancelBtn() {
    lookTextField->setText("");
    showLoad->setNocontentState(false);
    // A search still in flight must not fill the list the user just cleared.
    lookChannel->cancel();
    // The channel would otherwise keep the old people until the next complete reply. The reload
    // then brings the table's row count back in line with the list.
    lookChannel->list.clear();
    lookForTable->reloadData();
}

void LookForViewController::doBack() {
    // Cancelled before leaving, so that a late reply does not act on a screen being closed.
    lookChannel->cancel();
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void LookForViewController::doResignBtn() {
    lookTextField->becomeFirstResponder();
}

// Table.

int LookForViewController::numberOfRowsInSection(kit::TableView&, int) {
    // Remembers the count given to the table, against which didSelectRowAtIndexPath checks a
    // tapped row.
    drawnRows_ = lookArray().size();
    return static_cast<int>(drawnRows_);
}

double LookForViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return lookForRowHeight();
}

std::shared_ptr<kit::TableViewCell> LookForViewController::cellForRowAtIndexPath(kit::TableView& table,
                                                                                 kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("lookcell");
    // at() throws for a row beyond the list, so the list must not shrink without a reload.
    const FriendInfo& person = *lookArray().at(static_cast<std::size_t>(indexPath.row));
    const double width = kit::Screen::mainScreen().width();
    const double height = lookForRowHeight();
    FriendRowBuilder row(*cell);
    cell->backgroundColor = ColorHex::colorWithHexString("f3f3f3");
    row.selectedBackground();
    // Half a point at the top and at the bottom: the lines of neighbouring rows meet as one of a
    // full point.
    row.image("lineTop", kit::Rect::make(0, 0, width, 0.5), "Lineissue");
    row.image("lineBottom", kit::Rect::make(0, height - 0.5, width, 0.5), "Lineissue");
    // On a screen 320 by 480 the head is 41.6 square, centred at (32, 24), so it spans x 11.2 to
    // 52.8 and y 3.2 to 44.8. The name then starts at (62.8, 3.2).
    const double side = 0.13 * width;
    const kit::Rect head =
        row.head(FriendRowBuilder::centred(0.1 * width, height / 2, side, side), person.c_userHead, 0.1)
            ->frame();
    auto name = row.fittedLabel("nameLabel", {head.maxX() + 10, head.minY()}, {width - head.minX() - 10, 100},
                                person.c_userName, {"Helvetica", 17});
    name->adjustsFontSizeToFitWidth = true;
    const kit::Rect nameFrame = name->frame();
    // Placed from the name's fitted frame, so it follows the text: a name 60 wide and 20 high ends
    // at 122.8, and a 14-point icon is centred at 132.8.
    row.sex(FriendRowBuilder::centred(nameFrame.maxX() + 10, nameFrame.midY(), 0.7 * nameFrame.height(),
                                      0.7 * nameFrame.height()),
            person.c_userSex);
    row.label(
        "detailLabel",
        kit::Rect::make(nameFrame.minX(), nameFrame.maxY(), width - nameFrame.minX(), 0.4 * head.height()),
        person.c_userSign, {"Helvetica", 14}, ColorHex::colorWithHexString("808080"));
    return cell;
}

void LookForViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    // Comes before the checks so that the highlight also goes when the tap leads nowhere.
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The rows shown are those of the last reload; the list may have been emptied since.
    if (row >= drawnRows_ || row >= lookArray().size()) {
        return;
    }
    const kit::Value userId = lookArray()[row]->c_userId;
    // The user's own row opens nothing. If no user was loaded, this check is passed over and the
    // page opens for any row.
    if (userInfo && userId.text() == userInfo->userId.text()) {
        return;
    }
    personLink_.openThroughHub(*this, showLoad, userId);
}
