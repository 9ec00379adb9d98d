/*
 * Shows a post with its supporters and replies, and passes on what happens to them. noteArray
 * holds the post at 0 and the replies behind it, supportArray the supporters; reloadTable hands
 * both to the data source and redraws. Pulls, the author filter and the order menu lead to
 * requestReplyList, whose page ends in notePageTaken or notePageNotTaken. News of support and
 * deletions changes the arrays, and the post list is told by code through tellPostList.
 * replyWriter runs the reply bar and calls replySent for a reply that went out. passInfo must be
 * set before the view loads.
 */
#include "posts/TopicNoteReplyViewController.h"

#include <algorithm>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "posts/TopicFloorViewController.h"
#include "posts/TopicSupportViewController.h"
#include "posts/ZQPostUser.h"
#include "ui/ClosingWriter.h"
#include "ui/ColorHex.h"
#include "ui/PendingWriteGate.h"
#include "ui/PersonInfoReceiver.h"
#include "ui/RecordNews.h"

namespace {

constexpr double postTopBar = 74;
constexpr double supportRowHeight = 40;
// A post screen this short is fetched again from page 1 after a reply is deleted.
constexpr std::size_t postReloadedRows = 11;
// The place of the order item in menuArray; the text found there also records which order is in
// force.
constexpr int orderItem = 1;

}  // namespace

// The observer is removed under the same base pointer that viewDidLoad registered. The class has
// several bases, so a cast to another one could give a different address and match nothing.
TopicNoteReplyViewController::~TopicNoteReplyViewController() {
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::ViewController*>(this));
}

void TopicNoteReplyViewController::didDelePostSuccess(std::function<void(std::int64_t)> block) {
    topicNoteReplyViewControllerBlock = std::move(block);
}

// The callback is optional, and calling an empty std::function would throw.
void TopicNoteReplyViewController::tellPostList(std::int64_t code) const {
    if (topicNoteReplyViewControllerBlock) {
        topicNoteReplyViewControllerBlock(code);
    }
}

// The scene.

void TopicNoteReplyViewController::loadView() {
    kit::ViewController::loadView();
    const double width = kit::Screen::mainScreen().width();
    const double top = postTopBar * kit::Screen::mainScreen().layoutScale();
    kit::SceneBuilder scene(*this, *view());
    backBtn = scene.button("backBtn", kit::Rect::make(0, top - 44, 60, 44), "",
                           "doBackBtn:", &TopicNoteReplyViewController::doBackBtn);
    // The two buttons on the right are 60 wide and stand side by side: on a width of 320 this one
    // covers 197 to 257 and moreBtn 257 to 317.
    hostBtn = scene.button("hostBtn", kit::Rect::make(width - 123, top - 44, 60, 44), "楼主",
                           "doHostBtn:", &TopicNoteReplyViewController::doHostBtn);
    // The drop-down menu gives this button its action.
    moreBtn = scene.add<kit::Button>("moreBtn", kit::Rect::make(width - 63, top - 44, 60, 44));
}

// The order of the steps matters: makeTable uses noteDataSource, makePaging uses tableView, and
// creatButtomView uses showLoad and userInfo. News is listened to after noteArray holds the post,
// since the handlers reach for its first element.
void TopicNoteReplyViewController::viewDidLoad() {
    kit::NotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<kit::ViewController>(shared_from_this()), qqShareNotification,
        kit::weakly(this, [](TopicNoteReplyViewController& screen, const kit::Notification&) {
            screen.textViewResign();
        }));
    view()->backgroundColor = ColorHex::colorWithHexString("edeef0");
    hostBool = false;
    functionFlag = 0;
    pageSize = 1;
    noteInfo = passInfo;
    // The first element is the record of passInfo itself, not a copy, so a change made through
    // noteArray[0] also shows to whoever else holds that record.
    noteArray = {passInfo};
    userInfo = ZQPostUser::load();
    makeDataSource();
    makeTable();
    showLoad = ZQShowMessage::initView(
        view(), static_cast<float>(postTopBar * kit::Screen::mainScreen().layoutScale()));
    showLoad->loadbackView()->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapbackView", kit::weakly(this, [](TopicNoteReplyViewController& screen,
                                            kit::TapGestureRecognizer&) { screen.tapbackView(); })));
    creatButtomView();
    makePaging();
    noteDataSource->didPressDeleNote(kit::weakly(
        this, [](TopicNoteReplyViewController& screen, int flag, const std::optional<kit::Value>& commentId) {
            screen.handleDelete(flag, commentId);
        }));
    listenToNews();
    makeMenu();
    // The menu offers the report: it takes no taps while a report of this post is in flight.
    PendingWriteGate::bind(*moreBtn, reportOfPost(passInfo->postId));
}

// What the server took about this post and its replies, from whichever screen.
void TopicNoteReplyViewController::listenToNews() {
    RecordNews::listen(
        shared_from_this(), supportNews,
        kit::weakly(this, [](TopicNoteReplyViewController& screen, const kit::Value& postId, bool supported) {
            if (screen.showsPost(postId)) {
                screen.dealWithSupportData(supported);
            }
        }));
    // Whatever stands on top (a floor of a reply, a chat opened from a notification) stays.
    RecordNews::listen(
        shared_from_this(), postDeletionNews,
        kit::weakly(this, [](TopicNoteReplyViewController& screen, const kit::Value& postId, bool) {
            if (screen.showsPost(postId)) {
                ClosingWriter::close(screen);
            }
        }));
    // Passed on without asking whose reply it is: deleteComment looks the id up and ignores one
    // that is not shown.
    RecordNews::listen(shared_from_this(), replyDeletionNews,
                       kit::weakly(this, [](TopicNoteReplyViewController& screen, const kit::Value& commentId,
                                            bool) { screen.deleteComment(commentId); }));
}

bool TopicNoteReplyViewController::showsPost(const kit::Value& postId) const {
    return postId.text() == passInfo->postId.text();
}

// Row 0 is the post, row 1 the supporters, and the replies start at row 2, so from there on a row
// is one ahead of its index: row 2 shows noteArray[1]. The block fills the post cell and the reply
// cells and leaves row 1 alone.
void TopicNoteReplyViewController::makeDataSource() {
    noteDataSource = ZQNoteDataSource::setZQNoteDataSourceProperty(
        "TopicReplyTableViewCell", "EditTableViewCell",
        [](const std::shared_ptr<ZQNoteInfo>& item, TopicReplyTableViewCell* replyCell,
           EditTableViewCell* postCell, int row) {
            if (row == 0 && postCell) {
                postCell->configureForPhotoCell(*item);
            } else if (row >= 2 && replyCell) {
                replyCell->configureForPhotoCell(*item);
            }
        });
    noteDataSource->controller = this;
    noteDataSource->setCellItems(noteArray);
}

// The table ends where the visible part of the reply bar begins, so the bar does not cover the
// last row when it is down.
void TopicNoteReplyViewController::makeTable() {
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    const double top = postTopBar * kit::Screen::mainScreen().layoutScale();
    tableView = kit::View::named("tableView",
                                 kit::View::make<kit::TableView>(
                                     kit::Rect::make(0, top, width, height - top - ZQInPutView::shownHeight),
                                     kit::TableView::Style::Plain));
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    tableView->backgroundColor = kit::Color::clear();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    tableView->dataSource = noteDataSource;
    view()->addSubview(tableView);
}

void TopicNoteReplyViewController::makePaging() {
    pullDownUp = ZQTugPullDownAndUp::initWithView(tableView, view());
    pullDownUp->createHeaderView();
    pullDownUp->tugPullDownAndDown(kit::weakly(this, [](TopicNoteReplyViewController& screen, int code) {
        if (code == ZQTugPullDownAndUp::pullDown) {
            // A pull-down starts over: supporters and replies are asked for side by side, with the
            // key "0" for the first page of replies.
            screen.pageSize = 1;
            screen.requestSupportList();
            screen.requestReplyList("0");
        } else if (code == ZQTugPullDownAndUp::pullUp) {
            // With the post alone there is no reply to continue from, so the first page is asked
            // for and pageSize stays as it is.
            if (screen.noteArray.size() == 1) {
                screen.requestReplyList("0");
            } else {
                // The next page follows the last reply shown: if its commentId is 815, then 815 is
                // the key. pageSize goes up as well, but the command does not carry it.
                ++screen.pageSize;
                screen.requestReplyList(screen.noteArray.back()->commentId);
            }
        }
    }));
}

void TopicNoteReplyViewController::makeMenu() {
    // The positions are fixed by chooseAtSection: 0 reports, 1 changes the order, 2 shares. A new
    // item belongs at the end unless the indexes there move with it.
    menuArray = {"举报", "倒序", "分享"};
    // The menu has the x and the width of moreBtn and starts at the button's lower edge, so it
    // opens right beneath it.
    auto menu = DropMenuListView::initWithFrame(
        kit::Rect::make(kit::Screen::mainScreen().width() - 63,
                        postTopBar * kit::Screen::mainScreen().layoutScale(), 60, 120),
        weakAs<DropMenuDataSource>(), weakAs<DropMenuDelegate>(), *moreBtn);
    menu->identifier = "dropMenu";
    view()->addSubview(menu);
    dropMenu = menu.get();
}

// The observer is added again on each appearance, because viewWillDisappear and the floor segue
// take it away.
void TopicNoteReplyViewController::viewWillAppear(bool) {
    inputView->inputText->addObserVerNotifiCation();
}

// A picture deleted in the preview is gone from the panel when the screen is back.
void TopicNoteReplyViewController::viewDidAppear(bool) {
    replyWriter->redrawPicturePanel();
}

void TopicNoteReplyViewController::viewWillDisappear(bool) {
    inputView->inputText->removeObserVerNotifiCation();
}

// A null parent means the screen was taken out of its container. replyWriter is null if the view
// was never loaded.
void TopicNoteReplyViewController::didMoveToParentViewController(kit::ViewController* parent) {
    if (!parent && replyWriter) {
        replyWriter->screenLeft();
    }
}

void TopicNoteReplyViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void TopicNoteReplyViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    const auto& destination = segue.destination();
    if (segue.identifier() == floorSegue) {
        // The floor's own bar takes the keyboard from here on.
        inputView->inputText->removeObserVerNotifiCation();
        auto floor = std::dynamic_pointer_cast<TopicFloorViewController>(destination);
        const auto* reply = std::any_cast<std::shared_ptr<ZQNoteInfo>>(&segue.sender());
        if (floor && reply) {
            // This has to happen before the floor's view loads: its viewDidLoad reads passInfo at
            // once, for the title and for the first row.
            floor->passInfo = *reply;
            floor->passPostId = passInfo->postId;
            // The reply is remembered by its id and not by its row, because a reload or a deletion
            // can move or remove it while the floor is open; dealWithCommentData looks it up
            // afresh.
            floor->didPressFloorBtn(kit::weakly(
                this, [commentId = (*reply)->commentId](TopicNoteReplyViewController& screen, int code) {
                    screen.dealWithCommentData(code, commentId);
                }));
        }
    } else if (segue.identifier() == supportSegue) {
        auto supporters = std::dynamic_pointer_cast<TopicSupportViewController>(destination);
        // This segue's sender has to hold a kit::Value, while the other two carry a shared record.
        // With any other type the cast gives null and no id is passed.
        const auto* postId = std::any_cast<kit::Value>(&segue.sender());
        if (supporters && postId) {
            supporters->setPassPostId(*postId);
        }
    } else if (segue.identifier() == personSegue) {
        auto receiver = std::dynamic_pointer_cast<PersonInfoReceiver>(destination);
        const auto* info = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
        if (receiver && info) {
            receiver->setPassInfo(*info);
        }
    }
}

// Both lists are handed over before reloadData, since the rows are made from the two together;
// whoever changes noteArray or supportArray calls this afterwards.
void TopicNoteReplyViewController::reloadTable() {
    noteDataSource->setCellItems(noteArray);
    noteDataSource->setcellSupportItems(supportArray);
    tableView->reloadData();
}

// Replies and supporters.

void TopicNoteReplyViewController::requestReplyList(const kit::Value& key) {
    const kit::Value postId = passInfo->postId;
    // key is the id of the last reply shown, or "0" for the first page. The author's replies are
    // asked for with sort 0 whatever the menu says; functionFlag goes out with the full list
    // alone.
    XmlCommand command = hostBool ? XmlCommand("getPostAuhtorComment")
                                        .field("size", NotePageRoad::pageRows)
                                        .field("postId", postId)
                                        .field("commentId", key)
                                        .field("sort", 0)
                                  : XmlCommand("getPostComment")
                                        .field("size", NotePageRoad::pageRows)
                                        .field("postId", postId)
                                        .field("commentId", key)
                                        .field("sort", functionFlag);
    // With the author's replies only, an empty first page means none of the shown rows belong.
    replyRequest = replyPages_.request(command, "comment", "getPostComment", hostBool);
}

void TopicNoteReplyViewController::notePageNotTaken() {
    pullDownUp->tugReloadingAndRefresh();
}

void TopicNoteReplyViewController::notePageTaken() {
    noteDataSource->setCellItems(noteArray);
    noteDataSource->setcellSupportItems(supportArray);
    pullDownUp->doneLoadingTableViewData();
}

// Runs beside the reply pages and replaces supportArray as a whole. After a failure or a refusal
// the supporters shown so far stay.
void TopicNoteReplyViewController::requestSupportList() {
    supportRequest = ZQUrlRequest<ZQNoteInfo>::initWithRequestBody(
        XmlCommand("getPostSupportUser").field("postId", passInfo->postId).field("size", 0).text(),
        std::nullopt, "getPostSupportUser", true, supporterLists_.next(*this));
    supportRequest->requestResult(
        *this, [](TopicNoteReplyViewController& screen, const ZQError& error, const auto& list, const auto&) {
            // The pull-down's page is the replies': their answer, not this one, ends it.
            if (error.code != 0) {
                ZQShowMessage::showMessage(UserTexts::networkWeak);
                return;
            }
            // An answer without a list is read as an empty one, which clears the supporter row
            // unless it counts as a refusal.
            const NoteList supporters = list.value_or(NoteList{});
            if (ZQObjectReflectToCategory::isRefusal(supporters)) {
                return;
            }
            screen.supportArray = supporters;
            screen.reloadTable();
        });
}

// The table.

double TopicNoteReplyViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    // Without supporters the row shrinks to 0 but keeps its place, so the replies begin at row 2
    // in both cases and the row arithmetic still holds.
    if (indexPath.row == 1) {
        return supportArray.empty() ? 0 : supportRowHeight;
    }
    return noteDataSource->configuredCellHeight(indexPath.row);
}

void TopicNoteReplyViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 2) {
        return;
    }
    // The supporter row has no entry in noteArray, hence the step back by one: row 5 opens the
    // floor of noteArray[4]. Rows 0 and 1 have returned above.
    performSegueWithIdentifier(floorSegue, noteArray[static_cast<std::size_t>(indexPath.row - 1)]);
}

void TopicNoteReplyViewController::willDisplayCell(kit::TableView& table, kit::TableViewCell&,
                                                   kit::IndexPath indexPath) {
    // The footer is placed when the row at the end comes up: with 14 rows in the section that is
    // row 13.
    if (indexPath.row != noteDataSource->numberOfRowsInSection(table, indexPath.section) - 1) {
        return;
    }
    // The table is still laying out: place the footer once its content size is known.
    kit::RunLoop::main().post(kit::weakly(
        this, [](TopicNoteReplyViewController& screen) { screen.pullDownUp->setRefreshViewFrame(); }));
}

void TopicNoteReplyViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // The picture panel scrolls too; only the table pages.
    if (&scrollView != tableView.get()) {
        return;
    }
    if (pullDownUp->footerRefreshView()) {
        pullDownUp->footerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
    if (pullDownUp->headerRefreshView()) {
        pullDownUp->headerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
}

void TopicNoteReplyViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (&scrollView != tableView.get()) {
        return;
    }
    if (pullDownUp->headerRefreshView()) {
        pullDownUp->headerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
    if (pullDownUp->footerRefreshView()) {
        pullDownUp->footerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
}

// The author-only filter and the menu.

void TopicNoteReplyViewController::doHostBtn() {
    // The title is chosen from the old flag and names what the next tap brings: when hostBool is
    // false it changes to the word for all replies, and the flag then turns true. The flag must
    // turn before requestReplyList, which picks its command by it.
    hostBtn->setTitle(hostBool ? "楼主" : "全部");
    hostBool = !hostBool;
    showLoad->coverNextLoad();
    // The filter changes which replies belong to the list, so it is read again from its first page
    // and from the top of the table.
    pageSize = 1;
    tableView->setContentOffset({0, 0});
    requestReplyList("0");
}

int TopicNoteReplyViewController::numberOfRowsInSection(int) {
    return static_cast<int>(menuArray.size());
}

std::string TopicNoteReplyViewController::titleInSection(int, int index) {
    // An index outside the menu gives an empty string: with three items 3 does, and so does -1,
    // which is caught before the cast to an unsigned type.
    return index >= 0 && static_cast<std::size_t>(index) < menuArray.size()
               ? menuArray[static_cast<std::size_t>(index)]
               : std::string();
}

void TopicNoteReplyViewController::chooseAtSection(int, int index) {
    if (index == 0) {
        // Nothing is reported yet: the user's choice arrives in clickedButtonAtIndex.
        kit::AlertView::make("", "确定举报此条帖子吗", weakAs<kit::AlertViewDelegate>(), UserTexts::confirm,
                             {UserTexts::cancel})
            ->show();
    } else if (index == orderItem) {
        // The item names the order that choosing it will bring. When it offers the reversed order,
        // functionFlag becomes 1 and the item then offers the normal one; the next choice sets
        // both back. The flag is set before refreshView, because requestReplyList reads it.
        const bool reversing = menuArray[orderItem] == "倒序";
        functionFlag = reversing ? 1 : 0;
        menuArray[orderItem] = reversing ? "正序" : "倒序";
        tableView->setContentOffset({0, 0});
        pullDownUp->refreshView();
    } else if (index == 2) {
        requestShare();
    }
}

void TopicNoteReplyViewController::clickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    // Button 0 is the confirming one, which the alert was given first; cancelling does nothing.
    if (buttonIndex == 0) {
        requestInformRequest();
    }
}

void TopicNoteReplyViewController::requestInformRequest() {
    report.send(passInfo->postId, userInfo->userId);
}

// Sharing.

void TopicNoteReplyViewController::requestShare() {
    // Made at the first request and kept, so later ones go through the same PostSharing.
    if (!sharing) {
        sharing = std::make_shared<PostSharing>(*this, showLoad, passInfo->postId);
    }
    sharing->requestShare();
}

// Changes to the post and its replies.

// The post may be the post list's own record, which the list has brought to that state already:
// the state is set, never toggled, and the user stands first among the supporters exactly when
// supporting.
void TopicNoteReplyViewController::dealWithSupportData(bool supported) {
    // A list of supporters asked for before this change may still arrive with the old state, so
    // the earlier requests are superseded before supportArray is edited.
    supporterLists_.supersede();
    noteArray[0]->setSupported(supported);
    auto own = std::find_if(supportArray.begin(), supportArray.end(), [this](const auto& supporter) {
        return ZQPostUser::isOwn(*userInfo, supporter->userId);
    });
    // Two of the four cases change the list. News that repeats the present state, such as support
    // while the user is listed already, falls through both branches, so the user does not appear
    // twice.
    if (!supported && own != supportArray.end()) {
        supportArray.erase(own);
    } else if (supported && own == supportArray.end()) {
        // This entry gets just the fields set here; userId is the one by which isOwn finds it
        // again when the support is withdrawn.
        auto self = std::make_shared<ZQNoteInfo>();
        self->userId = userInfo->userId;
        self->userHead = userInfo->userHead;
        supportArray.insert(supportArray.begin(), self);
    }
    reloadTable();
    tellPostList(supportChanged);
}

// The search starts behind the post, so noteArray must not be empty. end() means the reply is not
// among the loaded ones, and callers check for it before they use the result.
TopicNoteReplyViewController::NoteList::iterator TopicNoteReplyViewController::replyWithId(
    const kit::Value& commentId) {
    return std::find_if(noteArray.begin() + 1, noteArray.end(),
                        [&](const auto& reply) { return reply->commentId.text() == commentId.text(); });
}

// The floor sends 1 for an answer added and 2 for one deleted, so a count of 4 becomes 5 or 3.
// Another code changes nothing, nor does a reply that has left the list since the floor was
// opened.
void TopicNoteReplyViewController::dealWithCommentData(int code, const kit::Value& commentId) {
    auto reply = replyWithId(commentId);
    if (reply == noteArray.end() || (code != 1 && code != 2)) {
        return;
    }
    (*reply)->moveCommentCount(code == 1 ? 1 : -1);
    reloadTable();
}

void TopicNoteReplyViewController::deleteComment(const kit::Value& commentId) {
    auto reply = replyWithId(commentId);
    if (reply == noteArray.end()) {
        return;
    }
    noteArray.erase(reply);
    reloadTable();
    // The post is counted, so 11 means the post and 10 replies: going from 12 entries to 11
    // fetches the first page again, going from 13 to 12 does not.
    if (noteArray.size() <= postReloadedRows) {
        pullDownUp->refreshView();
    }
}

// The rows go, and the screen closes, on the news of the deletion; the post list counts it here.
void TopicNoteReplyViewController::handleDelete(int flag, const std::optional<kit::Value>& commentId) {
    // The presence of a commentId tells the deletion of a reply from that of the post itself; a
    // flag other than 0 is not reported.
    if (flag == 0) {
        tellPostList(commentId ? replyDeleted : postDeleted);
    }
}

// The reply bar.

void TopicNoteReplyViewController::textViewResign() {
    replyWriter->textViewResign();
}

void TopicNoteReplyViewController::tapbackView() {
    replyWriter->tapbackView();
}

void TopicNoteReplyViewController::emojiScrollAminition(bool hidden) {
    replyWriter->emojiScrollAminition(hidden);
}

void TopicNoteReplyViewController::sendMessage() {
    replyWriter->sendMessage();
}

// inputView and picturePanel are taken from the writer, so they have to be set again if the writer
// is ever replaced. viewWillAppear and the floor segue use inputView, which is why viewDidLoad
// must have come through here first.
void TopicNoteReplyViewController::creatButtomView() {
    replyWriter = PostReplyWriter::make(
        *this, showLoad, userInfo->userId, passInfo->postId,
        kit::weakly(this, [](TopicNoteReplyViewController& screen) { screen.replySent(); }));
    inputView = replyWriter->inputView;
    picturePanel = replyWriter->picturePanel;
}

void TopicNoteReplyViewController::replySent() {
    // A short list is fetched again so that the new reply shows at once, while a longer one gets
    // it through paging. The post list is told in both cases.
    if (noteArray.size() <= postReloadedRows) {
        pullDownUp->refreshView();
    }
    tellPostList(replyAdded);
}
