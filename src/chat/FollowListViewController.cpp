/*
 * Runs a list of people with follow buttons that loads further rows on a pull at its foot. A
 * request starts at rowOffset_; its reply goes through takeRows, which works out nextRowOffset_,
 * then the table reloads and the footer is placed again. pageBool_ tells whether a reply adds to
 * the rows or replaces them. A follow tapped here changes no row directly: once the server accepts
 * it, the news comes back through followChanged, the same path used for follows made on other
 * screens.
 */
#include "chat/FollowListViewController.h"

#include <algorithm>

#include "chat/ChatWrites.h"
#include "chat/FansAndFocusCell.h"
#include "chat/FocusOrCancelRequest.h"
#include "chat/PersonPageLink.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"
#include "ui/PendingWriteGate.h"
#include "ui/PersonPageOpener.h"
#include "ui/RecordNews.h"

namespace {

// The bottom edge of the back button, 20 + 44, so the table starts right below it.
constexpr double topBarHeight = 64;

}  // namespace

void FollowListViewController::loadView() {
    kit::ViewController::loadView();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &FollowListViewController::doBackBtn);
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    table_ = scene.add<kit::TableView>(
        kind_.tableName, kit::Rect::make(0, topBarHeight, bounds.width(), bounds.height() - topBarHeight));
}

void FollowListViewController::viewDidLoad() {
    table_->dataSource = weakAs<kit::TableViewDataSource>();
    table_->setDelegate(weakAs<kit::TableViewDelegate>());
    // Asked here rather than in the constructor: a virtual call from the base constructor would
    // not reach a subclass's override, and the answer may depend on passId, which has to be set by
    // now.
    rowOffset_ = initialRowOffset();
    // Starts equal to rowOffset_, so a pull after a failed first request asks for the first rows
    // again.
    nextRowOffset_ = rowOffset_;
    userInfo_ = ZQFileCenter::sharedFileCenter().loadUserInfo();
    showLoad_ = ZQShowMessage::initView(view(), 74 * kit::Screen::mainScreen().layoutScale());
    RecordNews::listen(
        shared_from_this(), ChatWrites::followNews,
        kit::weakly(this, [](FollowListViewController& screen, const kit::Value& personId, bool following) {
            screen.followChanged(personId.text(), following);
        }));
    // Comes last because the request reads rowOffset_ and showLoad_, both set above.
    requestList();
}

// From this list or any other screen: the person's rows show it. A row followed both ways keeps
// its own state.
void FollowListViewController::followChanged(const std::string& personId, bool following) {
    // Does not stop at the first match, so a person who stands in several rows is updated in all
    // of them.
    for (const auto& row : rows_) {
        if (row->userId.text() != personId) {
            continue;
        }
        if (!following) {
            row->state = "0";
        } else if (row->state.intValue() == 0) {
            row->state = "1";
        }
    }
    table_->reloadData();
}

void FollowListViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void FollowListViewController::requestList() {
    XmlCommand command(kind_.opType);
    // "page" carries a row offset, not a page number: after 12 rows loaded from offset 0, the next
    // request sends 12.
    command.field("userId", passId_).field("page", rowOffset_).field("size", kind_.size);
    // The old and new requests share kind_.connectId, so NetWorkFinished could not tell a late
    // reply to the old one from the reply now wanted.
    if (listConnect_) {
        listConnect_->cancelConnect();
        listConnect_.reset();
    }
    listConnect_ = UseUrlConnect::initConnecWithRequestXml(command.text(), std::string(kind_.replyElement),
                                                           weakAs<UseUrlConnectDelegate>(), kind_.connectId,
                                                           showLoad_->nextLoad(listLane_.next(*this)));
    listConnect_->connect();
}

void FollowListViewController::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    if (connectId != kind_.connectId) {
        return;
    }
    // Checked before takeRows, so a refusal cannot clear the rows already shown or move the
    // offset.
    if (ZQObjectReflectToCategory::isRefusal(result)) {
        pageMissed(UserTexts::systemBusy);
        return;
    }
    takeRows(result);
    showLoad_->setNocontentState(!rows_.empty());
    endLoading();
    table_->reloadData();
    // Follows the reload because the footer's place is worked out from the table's content height,
    // which the new rows change.
    placeFooter();
}

// From offset 12, a reply of 5 records sets nextRowOffset_ to 17. An empty reply leaves it at 12,
// so another pull asks from the same place.
void FollowListViewController::takeRows(const kit::Value& list) {
    // Past a refusal, the list replies carry no rt worth reading: every item is a row.
    auto records = ZQObjectReflectToCategory::getObjectData(std::shared_ptr<ZQFansInfo>(), list);
    // The follows list asks for many rows at once: what came, not the size asked, moves the offset.
    nextRowOffset_ = rowOffset_ + static_cast<std::int64_t>(records.size());
    // The flag set by a pull serves for one reply; a reply that arrives without it replaces the
    // list.
    if (pageBool_) {
        pageBool_ = false;
    } else {
        rows_.clear();
    }
    rows_.insert(rows_.end(), records.begin(), records.end());
}

void FollowListViewController::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    if (connectId != kind_.connectId) {
        return;
    }
    pageMissed(UserTexts::networkWeak);
}

// The common end of a refused and an unanswered request. Rows and nextRowOffset_ stay as they
// were; clearing pageBool_ ends the append that the pull had asked for.
void FollowListViewController::pageMissed(const char* toast) {
    pageBool_ = false;
    endLoading();
    ZQShowMessage::showMessage(toast);
    // False means that there is nothing to show, as in NetWorkFinished, so it is set only when no
    // earlier rows are on screen.
    if (rows_.empty()) {
        showLoad_->setNocontentState(false);
    }
    // Also under a first page that failed: the footer's pull is the only way to ask again.
    placeFooter();
}

void FollowListViewController::endLoading() {
    loading_ = false;
    // The footer does not exist until the first request has ended, and placeFooter runs after
    // this.
    if (footerView_) {
        footerView_->refreshScrollViewDataSourceDidFinishedLoading(*table_);
    }
}

void FollowListViewController::placeFooter() {
    const kit::Rect tableFrame = table_->frame();
    // Keeps the footer below the visible area when the list is short: content 330 high in a table
    // 603 high puts it at 603, content 1320 high puts it at 1320.
    const double top = std::max(table_->contentSize.height, tableFrame.size.height);
    const kit::Rect frame = kit::Rect::make(0, top, tableFrame.size.width, view()->bounds().size.height);
    // Made once, then moved, so the footer keeps its state and the table does not gather several
    // of them.
    if (footerView_) {
        footerView_->setFrame(frame);
    } else {
        footerView_ = std::make_shared<RefreshTableView>(RefreshTableView::Edge::Bottom, frame);
        footerView_->identifier = "footerView";
        footerView_->delegate = weakAs<RefreshTableViewDelegate>();
        table_->addSubview(footerView_);
    }
    footerView_->refreshLastUpdatedDate();
}

void FollowListViewController::refreshTableDidTriggerRefresh(int) {
    // Raised at once, while the request itself waits for a later turn of the run loop.
    loading_ = true;
    kit::RunLoop::main().post(kit::weakly(this, [](FollowListViewController& screen) {
        screen.pageBool_ = true;
        // Both fields must be set before requestList, which writes rowOffset_ into the command.
        // After a failed page nextRowOffset_ has not moved, so the same rows are asked for again
        // and none are skipped.
        screen.rowOffset_ = screen.nextRowOffset_;
        screen.requestList();
    }));
}

double FollowListViewController::refreshTableDataSourceLastUpdated() {
    return kit::RunLoop::main().now();
}

void FollowListViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (footerView_) {
        footerView_->refreshScrollViewDidScroll(scrollView);
    }
}

void FollowListViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (footerView_) {
        footerView_->refreshScrollViewDidEndDragging(scrollView);
    }
}

bool FollowListViewController::isCurrentUser(const kit::Value& userId) const {
    // Without a stored user no row counts as the user's own: no follow button is hidden and every
    // row can open its page.
    return userInfo_ && userId == userInfo_->userId;
}

std::shared_ptr<kit::TableViewCell> FollowListViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    // A reused cell still shows its previous person, so the picture, texts, button image and block
    // are all set again below.
    auto cell = std::dynamic_pointer_cast<FansAndFocusCell>(
        table.dequeueReusableCellWithIdentifier(FansAndFocusCell::reuseIdentifier));
    if (!cell) {
        cell = kit::Nib::load<FansAndFocusCell>(FansAndFocusCell::nibName);
    }
    if (!cell) {
        return cell;
    }
    const auto& row = rows_.at(static_cast<std::size_t>(indexPath.row));
    cell->fansBtn->setBackgroundImageNamed(row->state.intValue() != 0 ? "FansSelect" : "FansAdd");
    if (kind_.hidesOwnFollowButton) {
        // Assigned in both directions, so a reused cell that had hidden its button shows it again
        // for another person.
        cell->fansBtn->hidden = isCurrentUser(row->userId);
    }
    // Takes no taps while a follow of this person is in flight, from whichever screen.
    PendingWriteGate::bind(*cell->fansBtn, ChatWrites::followOf(row->userId));
    // Captures the record itself, not its index, so the tap acts on the person shown even if rows
    // have been replaced since. The screen is captured weakly, as the cell belongs to its table.
    cell->btnFansAndFocusDidPress(
        kit::weakly(this, [row](FollowListViewController& screen) { screen.toggleFollow(row); }));
    cell->signLab->setText(row->userSign.text());
    cell->userNameLab->setText(row->userName.text());
    cell->userHead->setImageWithURL(row->userHead.text(), kit::Image::named("CreatHead"));
    return cell;
}

void FollowListViewController::toggleFollow(const std::shared_ptr<ZQFansInfo>& row) {
    // The direction is fixed at the tap and travels with the request, because the row's state may
    // be changed by other news before the answer comes.
    const bool follow = row->state.intValue() == 0;
    // The answer reaches this screen even after the user left it: the server changed.
    FocusOrCancelRequest::initWithFocus(
        follow, row->userId,
        ReplyContext::writeBy(*this, ChatWrites::followOf(row->userId)).covering(showLoad_->loading()))
        ->NetWorkOfRequestFocusBlock(kit::weakly(
            this, [row, follow](FollowListViewController& screen, const std::shared_ptr<ZQRtInfo>& result) {
                screen.followAnswered(row, follow, result);
            }));
}

void FollowListViewController::followAnswered(const std::shared_ptr<ZQFansInfo>& row, bool follow,
                                              const std::shared_ptr<ZQRtInfo>& result) {
    // Null means that no answer came, whereas a non-zero code below is the server's refusal.
    // Neither needs an undo, since the row was not changed in advance.
    if (!result) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
        return;
    }
    if (ReplyCode::of(result->rt) != 0) {
        ZQShowMessage::showMessage(follow ? "关注失败" : "取消关注失败");
        return;
    }
    // The server's list moved by one row, so the next page starts one row further or closer.
    rowOffset_ += follow ? 1 : -1;
    nextRowOffset_ += follow ? 1 : -1;
    // This screen listens for the same news, so its own rows are updated through followChanged and
    // not here.
    RecordNews::tell(ChatWrites::followNews, row->userId, follow);
    placeFooter();
    ZQShowMessage::showMessage(follow ? "关注成功" : "取消关注成功");
}

void FollowListViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto& row = rows_.at(static_cast<std::size_t>(indexPath.row));
    // The hub opens the page: these lists have no segue of their own.
    if (!isCurrentUser(row->userId)) {
        personLink_.openThroughHub(*this, showLoad_, row->userId);
    }
}
