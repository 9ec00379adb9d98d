/*
 * Sends a ready-made command through a FriendListChannel and shows the people in the reply as
 * table rows. A reload starts the channel; its reply comes back as a notification, is parsed into
 * the channel's list and ends in getPhoneBookResult, or in requestFailed. The table reads that
 * list directly, so there is no second copy to keep in step. A tap fetches the person's full
 * record first, and only then does a segue carry it to the next page.
 */
#include "chat/AddressBookViewController.h"

#include <any>

#include "chat/FriendRowBuilder.h"
#include "chat/PersonPageLink.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "ui/ColorHex.h"
#include "ui/PersonInfoReceiver.h"

namespace {

constexpr const char* phoneBookNotification = "parserPhoneBookFriend";
constexpr const char* personSegue = "AddressBookPushPerson";
constexpr double rowHeight = 70;
constexpr double listTop = 74;

}  // namespace

AddressBookViewController::AddressBookViewController() {
    // The channel exists from construction on, because addressArray() reads its list without a
    // check. The element masterState is listed with no FriendInfo field to go to.
    addressChannel = std::make_shared<FriendListChannel>(
        ChatChannel::Kind{phoneBookNotification},
        std::vector<FriendListChannel::Element>{{"userId", &FriendInfo::c_userId},
                                                {"userHead", &FriendInfo::c_userHead},
                                                {"userSex", &FriendInfo::c_userSex},
                                                {"userName", &FriendInfo::c_userName},
                                                {"userSign", &FriendInfo::c_userSign},
                                                {"masterState", nullptr}});
}

AddressBookViewController::~AddressBookViewController() {
    // The cast decides which address is passed: the class has several bases, so a pointer to the
    // whole object need not equal one to its ViewController part.
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
}

void AddressBookViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect screen = kit::Screen::mainScreen().bounds();
    const double s = kit::Screen::mainScreen().layoutScale();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &AddressBookViewController::doBackBtn);
    // The table starts below the scaled top margin and takes the rest of the height: at scale 1 on
    // a screen 667 high it runs from 74 to 667, so it is 593 high.
    tableView = scene.add<kit::TableView>(
        "tableView", kit::Rect::make(0, listTop * s, screen.width(), screen.height() - listTop * s));
    tableView->registerClass("AddCell", [] {
        return std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "AddCell");
    });
}

void AddressBookViewController::viewDidLoad() {
    // The channel ties each request to this owner when it starts, so this comes before anything
    // that can start one.
    addressChannel->ownedBy(weak_from_this());
    addressChannel->observe(shared_from_this());
    // The screen owns the channel, so a callback that held the screen strongly would keep both
    // alive for good.
    addressChannel->onFinished =
        kit::weakly(this, [](AddressBookViewController& screen) { screen.getPhoneBookResult(); });
    addressChannel->onFailure = kit::weakly(
        this, [](AddressBookViewController& screen, bool stored) { screen.requestFailed(stored); });
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    showLoad = ZQShowMessage::initView(view(), listTop * kit::Screen::mainScreen().layoutScale());
    // Made last, because a reload uses showLoad and its reply runs the callbacks set above.
    tugLoad = ZQTugPullDownAndUp::reloadingOnPullDown(
        std::static_pointer_cast<kit::TableView>(tableView->shared_from_this()), view(),
        kit::weakly(this, [](AddressBookViewController& screen) {
            screen.addressChannel->start(screen.passRequest, screen.showLoad->nextLoadCover());
        }));
}

void AddressBookViewController::getPhoneBookResult() {
    // The argument is true when there are rows and false for an empty list; requestFailed passes
    // it the same way.
    showLoad->setNocontentState(!addressArray().empty());
    tugLoad->doneLoadingTableViewData();
}

void AddressBookViewController::requestFailed(bool stored) {
    // A failure that is not the held connection's changes nothing here, since a newer request may
    // still be under way.
    if (!stored) {
        return;
    }
    tugLoad->tugReloadingAndRefresh();
    // Rows from an earlier reply stay on screen after a failure; only an empty list switches to
    // the no-content state.
    if (addressArray().empty()) {
        showLoad->setNocontentState(false);
    }
    ZQShowMessage::showMessage(UserTexts::networkWeak);
}

void AddressBookViewController::doBackBtn() {
    // Cancelled before the pop, so that no reply is delivered while the screen is on its way out.
    addressChannel->cancel();
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

// Table.

int AddressBookViewController::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(addressArray().size());
}

double AddressBookViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

double AddressBookViewController::heightForHeaderInSection(kit::TableView&, int) {
    return 30;
}

std::shared_ptr<kit::View> AddressBookViewController::viewForHeaderInSection(kit::TableView&, int) {
    auto header = kit::View::make(kit::Rect::make(0, 0, kit::Screen::mainScreen().width(), 30));
    header->backgroundColor = ColorHex::colorWithHexString("f3f3f3");
    kit::Label* title = kit::SceneBuilder(*this, *header)
                            .label("sectionTitle", kit::Rect::make(10, 5, 100, 20), "我的通讯录好友");
    title->textColor = ColorHex::colorWithHexString("808080");
    title->fontName = "Helvetica-Bold";
    title->fontSize = 13;
    return header;
}

std::shared_ptr<kit::TableViewCell> AddressBookViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("AddCell");
    // The row count comes from this same list; at() throws if a row is asked for beyond it.
    const FriendInfo& person = *addressArray().at(static_cast<std::size_t>(indexPath.row));
    const double width = kit::Screen::mainScreen().width();
    FriendRowBuilder row(*cell);
    cell->backgroundColor = kit::Color::white();
    row.selectedBackground();
    // Each row draws its own line in its last unit, at y 69 of 70. The first row adds one at the
    // top, so the list is closed on both sides.
    row.image("lineBottom", kit::Rect::make(0, rowHeight - 1, width, 1), "Lineissue");
    if (indexPath.row == 0) {
        row.image("lineTop", kit::Rect::make(0, 0, width, 1), "Lineissue");
    }
    row.head(kit::Rect::make(10, 10, 50, 50), person.c_userHead, 0.5);
    // The frame of the fitted name places what follows. If it comes out at x 75, y 10, 60 wide and
    // 20 high, the sex icon sits at x 155, y 13, and the sign text starts at y 35 and ends at 65,
    // just above the line.
    const kit::Rect name =
        row.fittedLabel("nameLabel", {75, 10}, {width - 95, 20}, person.c_userName, {"System", 17})->frame();
    row.sex(kit::Rect::make(name.maxX() + 20, name.minY() + 3, 14, 14), person.c_userSex);
    row.label("detailLabel", kit::Rect::make(name.minX(), name.maxY() + 5, width - name.minX() - 5, 30),
              person.c_userSign, {"System", 14}, ColorHex::colorWithHexString("808080"))
        ->numberOfLines = 2;
    return cell;
}

void AddressBookViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The list can have changed since the row was drawn, so the index is checked before it is
    // used.
    if (row >= addressArray().size()) {
        return;
    }
    // The answer comes later through the weak block, so a screen closed in the meantime opens
    // nothing.
    personLink_.fetch(*this, showLoad, addressArray()[row]->c_userId,
                      kit::weakly(this, [](AddressBookViewController& screen,
                                           const std::shared_ptr<ZQAllInformationInfo>& info) {
                          screen.openPerson(info);
                      }));
}

void AddressBookViewController::openPerson(const std::shared_ptr<ZQAllInformationInfo>& info) {
    if (!info) {
        return;
    }
    // Only the refused code stops here with a message; a record with any other code opens the
    // page.
    if (ReplyCode::of(info->rt) == ReplyCode::refused) {
        ZQShowMessage::showMessage(UserTexts::systemBusy);
    } else {
        // The record travels as the segue's sender, and prepareForSegue takes it out again.
        performSegueWithIdentifier(personSegue, info);
    }
}

void AddressBookViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != personSegue) {
        return;
    }
    auto person = std::dynamic_pointer_cast<PersonInfoReceiver>(segue.destination());
    // The pointer form of any_cast gives null instead of throwing when the sender holds another
    // type. The type must match exactly what openPerson passed, so change the two together.
    const auto* info = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
    if (person && info) {
        person->setPassInfo(*info);
    }
}
