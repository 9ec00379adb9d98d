/*
 * Shows one person in a table of two single-row sections and turns button codes into pushed
 * screens or server writes. A follow or friend tap sends a command together with the flag it was
 * based on, and the answer handler judges the reply by that flag. The handlers don't change the
 * record themselves: they announce the new tie through RecordNews, and the listeners set up in
 * viewDidLoad update the flag and reload the table. A change made on another screen therefore
 * takes the same path as one made here.
 */
#include "chat/PersonInfoViewController.h"

#include <cstdio>

#include "chat/ChatViewController.h"
#include "chat/ChatWrites.h"
#include "chat/FansViewController.h"
#include "chat/FocusOrCancelRequest.h"
#include "chat/FocusViewController.h"
#include "chat/FriendInfo.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"
#include "ui/MineTableViewCell.h"
#include "ui/PendingWriteGate.h"
#include "ui/PersonBtnTableViewCell.h"
#include "ui/RecordNews.h"

namespace {

enum Section { headerSection, buttonSection };
// These values must equal the ones PersonBtnTableViewCell::codeForTag returns.
enum Code { fansCode = 1, followsCode = 2, focusCode = 3, friendCode = 4, chatCode = 5 };

constexpr double personRowHeight = 473;
constexpr std::size_t unitLength = 2;

// The figure read in single precision, as the profile header reads it.
std::string figure(const char* format, const kit::Value& value) {
    // The largest finite float has 39 digits before the point, so with sign, decimals and unit the
    // text still fits.
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(static_cast<float>(value.floatValue())));
    return text;
}

// The unit at the end of the text in blue.
void showWithUnit(kit::Label& label, const std::string& text) {
    label.setText(text);
    // The range is counted in UTF-16 units, not bytes. "5.200 Km" has length 8, so the range
    // starts at 6, has length 2 and covers "Km". Text shorter than the unit is left uncoloured,
    // which also keeps the subtraction from wrapping below zero.
    const std::size_t length = kit::Utf16::length(text);
    if (length >= unitLength) {
        MineTableViewCell::fuwenbenLabel(label, kit::Range{length - unitLength, unitLength});
    }
}

// A flag that isn't a string is not "no", so isFollowing and isFriend treat it as an existing tie.
bool isNo(const kit::Value& flag) {
    return flag.isString() && flag.text() == "no";
}

}  // namespace

void PersonInfoViewController::loadView() {
    kit::ViewController::loadView();
    kit::SceneBuilder scene(*this, *view());
    tableView = scene.add<kit::TableView>("tableView", kit::Screen::mainScreen().bounds());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &PersonInfoViewController::doBackBtn);
}

void PersonInfoViewController::viewDidLoad() {
    // Gives the current user's id for isOwnPage and for the commands; both allow for it being
    // null.
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // Both nibs have to be registered before the table loads, because cellForRowAtIndexPath
    // dequeues by these names.
    tableView->registerNib(MineTableViewCell::nibName, MineTableViewCell::nibName);
    tableView->registerNib(PersonBtnTableViewCell::nibName, PersonBtnTableViewCell::nibName);
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    showLoad = ZQShowMessage::initView(view(), 74 * kit::Screen::mainScreen().layoutScale());
    showLoad->setLoadState(true);
    // One listener per tie; the member pointer tells observeTie which flag of the record that news
    // changes.
    observeTie(ChatWrites::followNews, &ZQAllInformationInfo::isfollow);
    observeTie(ChatWrites::friendshipNews, &ZQAllInformationInfo::isfriend);
    tableView->reloadData();
}

// From this page or any other screen: the page shows what the server took about this person.
void PersonInfoViewController::observeTie(const char* news, kit::Value ZQAllInformationInfo::*flag) {
    RecordNews::listen(
        shared_from_this(), news,
        kit::weakly(this, [flag](PersonInfoViewController& page, const kit::Value& personId, bool holds) {
            // News is told for any person, so ids are compared as text and news about someone else
            // is dropped. The record can also be missing, in which case there is nothing to
            // update.
            if (page.passInfo && page.passInfo->userId.text() == personId.text()) {
                (*page.passInfo).*flag = holds ? "yes" : "no";
                page.tableView->reloadData();
            }
        }));
}

void PersonInfoViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

double PersonInfoViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    // Both sections use the same row height, scaled to the screen.
    return personRowHeight * kit::Screen::mainScreen().layoutScale();
}

std::shared_ptr<kit::TableViewCell> PersonInfoViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    // The cast gives null if the dequeued cell is of another type, and without a record the header
    // cell is returned unfilled.
    if (indexPath.section == headerSection) {
        auto cell = std::dynamic_pointer_cast<MineTableViewCell>(
            table.dequeueReusableCellWithIdentifier(MineTableViewCell::nibName));
        if (cell && passInfo) {
            fillHeader(*cell);
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<PersonBtnTableViewCell>(
        table.dequeueReusableCellWithIdentifier(PersonBtnTableViewCell::nibName));
    if (cell) {
        fillButtons(*cell);
    }
    return cell;
}

void PersonInfoViewController::fillHeader(MineTableViewCell& cell) const {
    const ZQAllInformationInfo& person = *passInfo;
    cell.userSgra->setText(person.userSign.text());
    cell.userName->setText(person.userName.text());
    auto placeholder = kit::Image::named("BigLoad");
    cell.userHide->setImageWithURL(person.userHead.text(), placeholder);
    cell.bgImage->setImageWithURL(person.bgPic.text(), placeholder);
    // The distance keeps three decimals and the calories none: 5.2 becomes "5.200 Km" and 312.6
    // becomes "313 Ka".
    showWithUnit(*cell.runDistance, figure("%0.3f Km", person.RunDistance));
    cell.runTime->setText(person.RunTime.text());
    showWithUnit(*cell.runCalorie, figure("%.0f Ka", person.RunCalorie));
}

void PersonInfoViewController::fillButtons(PersonBtnTableViewCell& cell) {
    const kit::Value none;
    cell.fansCount->setText("粉丝：" + (passInfo ? passInfo->fanscount : none).text());
    cell.followCount->setText("关注：" + (passInfo ? passInfo->followcount : none).text());
    // The titles use the same tests as toggleFollow and toggleFriend, so a button names the
    // command its tap will send.
    cell.focusBtn->setTitle(isFollowing() ? "取消关注" : "关注");
    cell.friendBtn->setTitle(isFriend() ? "删除好友" : "添加好友");
    const bool ownPage = isOwnPage();
    // Assigned on every fill, not just when true, because a reused cell keeps its earlier state.
    cell.focusBtn->hidden = ownPage;
    cell.friendBtn->hidden = ownPage;
    // Only a friend can be chatted with from here.
    cell.chatBtn->hidden = ownPage || !isFriend();
    if (passInfo) {
        // Each takes no taps while its write of this person is in flight, from whichever screen.
        PendingWriteGate::bind(*cell.focusBtn, ChatWrites::followOf(passInfo->userId));
        PendingWriteGate::bind(*cell.friendBtn, ChatWrites::friendshipWith(passInfo->userId));
    }
    // Set again on each fill, and bound weakly because the page's own view holds the cell.
    cell.didPressPersonBtn(
        kit::weakly(this, [](PersonInfoViewController& screen, int code) { screen.personBtnPressed(code); }));
}

// Anything but "no" counts as yes.
bool PersonInfoViewController::isFollowing() const {
    return !(passInfo && isNo(passInfo->isfollow));
}

bool PersonInfoViewController::isFriend() const {
    return !(passInfo && isNo(passInfo->isfriend));
}

bool PersonInfoViewController::isOwnPage() const {
    // Without the empty check, a user with no id would count as the owner of any page whose id is
    // empty too.
    return passInfo && userInfo && !userInfo->userId.isEmptyText() &&
           passInfo->userId.text() == userInfo->userId.text();
}

void PersonInfoViewController::personBtnPressed(int code) {
    // The methods called below dereference the record without checking it, so this guard covers
    // them all.
    if (!passInfo) {
        return;
    }
    // These buttons are hidden on the user's own page; the check here keeps the rule for any other
    // caller. The fans and follows lists still open.
    if (isOwnPage() && (code == focusCode || code == friendCode || code == chatCode)) {
        return;
    }
    switch (code) {
        case fansCode:
        case followsCode:
            openList(code);
            break;
        case focusCode:
            toggleFollow();
            break;
        case friendCode:
            toggleFriend();
            break;
        case chatCode:
            openChat();
            break;
        default:
            break;
    }
}

// Expects only the fans or follows code, since anything but fans opens the follows list.
void PersonInfoViewController::openList(int code) {
    std::shared_ptr<FollowListViewController> list;
    if (code == fansCode) {
        list = std::make_shared<FansViewController>();
    } else {
        list = std::make_shared<FocusViewController>();
    }
    list->setPassId(passInfo->userId.text());
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(list, true);
    }
}

void PersonInfoViewController::openChat() {
    auto chat = std::make_shared<ChatViewController>();
    auto friendInfo = std::make_shared<FriendInfo>();
    // The chat gets a new record holding just the id, picture and name, not the page's own record.
    friendInfo->c_userId = passInfo->userId;
    friendInfo->c_userHead = passInfo->userHead;
    friendInfo->c_userName = passInfo->userName;
    chat->info = friendInfo;
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(chat, true);
    }
}

std::string PersonInfoViewController::personCommand(const char* opType, bool withGreeting) const {
    XmlCommand command(opType);
    // Without a loaded user the command still goes out, with a default value as the userId.
    command.field("userId", userInfo ? userInfo->userId : kit::Value()).field("friendId", passInfo->userId);
    if (withGreeting) {
        command.field("remarkMsg", "你好");
    }
    return command.text();
}

// A write: its answer or failure is told even after the user left the page. The answer is judged by
// the flag the command was sent over, not by the page's when it comes: another screen may have
// changed it meanwhile.
std::shared_ptr<ZQUrlRequest<ZQRtInfo>> PersonInfoViewController::send(
    const std::string& command, const char* connectId, const std::string& written, const kit::Value& sentOver,
    void (PersonInfoViewController::*answered)(const ZQRtInfo&, const kit::Value&)) {
    // The write is named by the same ChatWrites key that fillButtons binds the button to, which is
    // how the button knows its write is in flight. Keep the two keys equal.
    auto request = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(command, std::nullopt, connectId, false,
                                                               ReplyContext::writeBy(*this, written));
    request->requestResult(*this, [answered, sentOver](PersonInfoViewController& page, const ZQError& error,
                                                       const auto&, const std::shared_ptr<ZQRtInfo>& record) {
        // A connection error and a reply without a record end the same way: a toast, with the
        // answer handler not called and the flags untouched.
        if (error.code != 0 || !record) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
            return;
        }
        (page.*answered)(*record, sentOver);
    });
    return request;
}

// With isfollow "no" this sends addFollows, and with anything else delFollows. The flag goes along
// as it was, so followAnswered can work out which of the two was sent.
void PersonInfoViewController::toggleFollow() {
    focusRequest = send(personCommand(isFollowing() ? "delFollows" : "addFollows"), "addFollows",
                        ChatWrites::followOf(passInfo->userId), passInfo->isfollow,
                        &PersonInfoViewController::followAnswered);
}

void PersonInfoViewController::followAnswered(const ZQRtInfo& result, const kit::Value& sentOver) {
    // Repeats the choice made in toggleFollow: a flag of "no" means a follow was asked for, any
    // other value that one was cancelled.
    const bool followAsked = isNo(sentOver);
    switch (ReplyCode::of(result.rt)) {
        case 0:
            ZQShowMessage::showMessage(followAsked ? "关注成功" : "取消关注成功");
            // This news also reaches the page itself, where the listener sets isfollow and redraws
            // the button title.
            RecordNews::tell(ChatWrites::followNews, passInfo->userId, followAsked);
            break;
        case 1:
            ZQShowMessage::showMessage(followAsked ? "关注失败" : "取消关注失败");
            break;
        case 2:
            // The server holds the tie as asked already: the page shows it so, not the same offer.
            ZQShowMessage::showMessage(followAsked ? "已关注过" : "已取消关注");
            RecordNews::tell(ChatWrites::followNews, passInfo->userId, followAsked);
            break;
        // Any other code changes nothing, so the button keeps offering the same action.
        default:
            ZQShowMessage::showMessage(UserTexts::systemBusy);
            break;
    }
}

void PersonInfoViewController::toggleFriend() {
    // Read once, so that the command and its greeting always agree: only addFriend carries the
    // greeting.
    const bool asking = !isFriend();
    friendRequest = send(personCommand(asking ? "addFriend" : "delFriend", asking), "delFriend",
                         ChatWrites::friendshipWith(passInfo->userId), passInfo->isfriend,
                         &PersonInfoViewController::friendAnswered);
}

// A sent request makes no friendship yet, so that branch tells no news and isfriend stays "no".
// Only a confirmed deletion is announced.
void PersonInfoViewController::friendAnswered(const ZQRtInfo& result, const kit::Value& sentOver) {
    if (isNo(sentOver)) {
        // The other user still has to accept on the messages screen.
        ZQShowMessage::showMessage(ReplyCode::of(result.rt) == 0 ? "好友请求已发送，请耐心等待"
                                                                 : "好友请求发送失败，请重试");
    } else if (sentOver.isString() && sentOver.text() == "yes") {
        // Only an explicit 0 ends the friendship; anything else leaves the page as it was.
        if (ReplyCode::of(result.rt) != 0) {
            ZQShowMessage::showMessage(UserTexts::deleteFailed);
            return;
        }
        // The listener sets isfriend to "no", after which the friend button offers to add again
        // and the chat button is hidden.
        RecordNews::tell(ChatWrites::friendshipNews, passInfo->userId, false);
    }
}
