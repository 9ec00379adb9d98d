/*
 * Shows a two-section menu under a topic banner and opens the screen behind the chosen row, banner
 * page or push. Navigation runs through segues: a tap or a push starts one, and prepareForSegue
 * hands the destination its data. Two fields carry state between these paths: hintHidden decides
 * whether the friends row shows its red point, and pushFlag holds the pane for the messages
 * screen. Each appearance asks the server again for the banner and the red point, and the reply
 * can only turn the point on.
 */
#include "circles/GuildInteractionViewController.h"

#include <any>

#include "circles/GuildRootViewController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"
#include "ui/ChatPaneReceiver.h"
#include "ui/GuildInteractionCell.h"
#include "ui/PersonInfoReceiver.h"
#include "ui/RegisteredScreen.h"

namespace {

struct MenuRow {
    const char* title;
    const char* segue;
    // The circles home's page: nil the types, "1" the user's circles.
    const char* rootPage;
};

// Built once, on the first call. Positions matter: menuRow looks rows up by index path, and
// friendsRow names one of them by number.
const std::vector<std::vector<MenuRow>>& menu() {
    static const std::vector<std::vector<MenuRow>> rows = {
        {{"寻找分类的圈子", GuildInteractionViewController::rootSegue, nullptr},
         {"寻找新的朋友", GuildInteractionViewController::seekSegue, nullptr},
         {"申请新建的圈子", GuildInteractionViewController::createSegue, nullptr}},
        {{"我的圈子", GuildInteractionViewController::rootSegue, "1"},
         {"我的好友", GuildInteractionViewController::chatSegue, nullptr}},
    };
    return rows;
}

const MenuRow& menuRow(kit::IndexPath indexPath) {
    // at() throws for an index path outside the menu; a negative index becomes a huge one in the
    // cast and throws too.
    return menu().at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.row));
}

// Section 1, row 1 is the last entry of menu(), the one that opens chatSegue. Moving that entry
// means changing this too.
constexpr kit::IndexPath friendsRow{1, 1};

}  // namespace

GuildInteractionViewController::~GuildInteractionViewController() {
    if (hintConnect) {
        hintConnect->cancelConnect();
    }
}

void GuildInteractionViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Screen& screen = kit::Screen::mainScreen();
    auto table = kit::View::named(
        "tableView", kit::View::make<kit::TableView>(kit::Rect::make(0, 0, screen.width(), screen.height())));
    view()->addSubview(table);
    tableView = table.get();
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    // Needs tableView, so it comes after the table is made.
    updateViewConstraints();
}

// The table ends above the tab bar, which scales with the screen.
void GuildInteractionViewController::updateViewConstraints() {
    const kit::Screen& screen = kit::Screen::mainScreen();
    // This is a height, despite the name: the strip left free at the bottom of the screen.
    bottomWidth = tabBarHeight * kit::Screen::mainScreen().layoutScale();
    tableView->setFrame(kit::Rect::make(0, 0, screen.width(), screen.height() - bottomWidth));
}

void GuildInteractionViewController::viewDidLoad() {
    RegisteredScreen<GuildInteractionPushRole>::shared().set(*this);
    hintHidden = true;
    pushFlag = 0;
    tableView->registerNib(GuildInteractionCell::nib(), GuildInteractionCell::nib());
    // Cleared first so that a second load wouldn't double the sections.
    sectionArray.clear();
    for (const auto& section : menu()) {
        std::vector<std::string> titles;
        for (const MenuRow& row : section) {
            titles.emplace_back(row.title);
        }
        // Cells take their titles from this copy while taps are resolved through menu(), so both
        // have to keep the same order.
        sectionArray.push_back(std::move(titles));
    }
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    showLoad =
        ZQShowMessage::initView(view(), static_cast<float>(74 * kit::Screen::mainScreen().layoutScale()));
    showLoad->setLoadState(true);
    banner = std::make_shared<TopicBannerFeed>(weakAs<ZQBannerViewDelegate>());
    tableView->setTableHeaderView(banner->bannerView);
}

void GuildInteractionViewController::viewWillAppear(bool) {
    requestPhotoWallAd();
    requestGetAllRedPoint();
    // Redraws the friends row on return, since prepareForSegue hides the point without reloading
    // the table.
    tableView->reloadData();
}

kit::Value GuildInteractionViewController::userId() const {
    // Without a loaded user the requests go out with an empty id.
    return userInfo ? userInfo->userId : kit::Value();
}

// Menu.

int GuildInteractionViewController::numberOfSectionsInTableView(kit::TableView&) {
    return static_cast<int>(sectionArray.size());
}

int GuildInteractionViewController::numberOfRowsInSection(kit::TableView&, int section) {
    return static_cast<int>(sectionArray.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::TableViewCell> GuildInteractionViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<GuildInteractionCell>(
        table.dequeueReusableCellWithIdentifier(GuildInteractionCell::nib()));
    cell->titleLab->setText(sectionArray.at(static_cast<std::size_t>(indexPath.section))
                                .at(static_cast<std::size_t>(indexPath.row)));
    // Set on every pass because cells are reused. Row {0, 1} hides the point whatever the flag
    // says; row {1, 1} shows it only while hintHidden is false.
    cell->remindImg->hidden = indexPath != friendsRow || hintHidden;
    return cell;
}

double GuildInteractionViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return rowHeight;
}

double GuildInteractionViewController::heightForHeaderInSection(kit::TableView&, int) {
    return headerHeight;
}

void GuildInteractionViewController::didSelectRowAtIndexPath(kit::TableView& table,
                                                             kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const MenuRow& row = menuRow(indexPath);
    // The sender has to be a kit::Value, because prepareForSegue reads it back with any_cast,
    // which matches the exact type. "1" arrives as passFlag, while a null rootPage sends an empty
    // any and leaves passFlag an empty value.
    performSegueWithIdentifier(row.segue, row.rootPage ? std::any(kit::Value(row.rootPage)) : std::any());
}

void GuildInteractionViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    const std::string& identifier = segue.identifier();
    kit::ViewController* destination = segue.destination().get();
    if (identifier == rootSegue) {
        if (auto* root = dynamic_cast<GuildRootViewController*>(destination)) {
            // The pointer form of any_cast gives null on an empty or different sender instead of
            // throwing.
            const auto* page = std::any_cast<kit::Value>(&segue.sender());
            root->passFlag = page ? *page : kit::Value();
        }
    } else if (identifier == chatSegue) {
        if (auto* messages = dynamic_cast<ChatPaneReceiver*>(destination)) {
            messages->setPassFlag(pushFlag);
        }
        // Opening the messages counts as having seen the news, whether the row or a push led
        // there.
        hintHidden = true;
    } else if (identifier == personSegue) {
        const auto* person = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
        if (auto* page = dynamic_cast<PersonInfoReceiver*>(destination); page && person) {
            page->setPassInfo(*person);
        }
    } else {
        // Segues not named above, such as seekSegue and createSegue, end up here along with those
        // of a circle being opened.
        opener.prepareForSegue(segue);
    }
}

// Banner and circle opening.

void GuildInteractionViewController::requestPhotoWallAd() {
    banner->requestPhotoWallAd(userId());
}

void GuildInteractionViewController::bannerViewItemDidSelectPage(std::int64_t page) {
    // A page without a topic id is ignored.
    if (auto topicId = banner->topicIdAtPage(page)) {
        requestSocDetails(*topicId);
    }
}

void GuildInteractionViewController::requestSocDetails(const kit::Value& socId) {
    opener.requestSocDetails(*this, showLoad, socId, userId());
}

// Red point.

void GuildInteractionViewController::requestGetAllRedPoint() {
    // Drops the request of an earlier appearance, so that at most one is held at a time.
    if (hintConnect) {
        hintConnect->cancelConnect();
        hintConnect.reset();
    }
    hintConnect = UseUrlConnect::initConnecWithRequestXml(
        XmlCommand("getAllRedPoint").field("userId", userId()).text(), std::nullopt,
        weakAs<UseUrlConnectDelegate>(), redPointConnectId, ReplyContext::of(*this));
    hintConnect->connect();
}

void GuildInteractionViewController::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    // The id given to the connection comes back here and tells this reply from others.
    if (connectId != redPointConnectId) {
        return;
    }
    MessageStateInfo& flags = stateInfo();
    ZQObjectReflectToCategory::getObjectData(flags, result);
    // A reply only ever shows the point; opening the messages screen hides it.
    if (flags.hasNewMsg.boolValue() || flags.hasNewFriend.boolValue() || flags.hasFriendVerify.boolValue()) {
        hintHidden = false;
        tableView->reloadData();
    }
}

MessageStateInfo& GuildInteractionViewController::stateInfo() {
    // Created on first use; later replies are read into the same object.
    if (!stateInfo_) {
        stateInfo_ = std::make_unique<MessageStateInfo>();
    }
    return *stateInfo_;
}

// Push hooks.

void GuildInteractionViewController::pushNotifiShowHint() {
    hintHidden = false;
    tableView->reloadData();
}

void GuildInteractionViewController::backGroundChatPushNotify(std::int64_t pane) {
    // Has to be set before the segue is performed, because prepareForSegue passes pushFlag on to
    // the messages screen.
    pushFlag = pane;
    performSegueWithIdentifier(chatSegue);
}
