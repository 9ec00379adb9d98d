/*
 * Shows one reply of a post as row 0 with the answers to it below, and lets the user answer or
 * delete them. commentArray is the shared state: pages add to it behind the head, deletion news
 * takes rows out, and floorDataSource is handed it again after a change. A pull sets pageSize and
 * asks for that page, which ends in notePageTaken or notePageNotTaken. An answer leaves through
 * sendAnswer as a SentDraft that can outlast the floor, and the post screen is told by a number
 * code. passInfo must be set before the view loads, since viewDidLoad reads it.
 */
#include "posts/TopicFloorViewController.h"

#include <algorithm>

#include "kit/foundation/Weakly.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Utf16.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "posts/ZQPostUser.h"
#include "ui/ClosingWriter.h"
#include "ui/ColorHex.h"
#include "ui/PersonInfoReceiver.h"
#include "ui/RecordNews.h"
#include "ui/SentDraft.h"

namespace {

// Multiplied by layoutScale in both loadView and viewDidLoad: a scale of 1.5 gives a top of 111
// and puts the 44-high back button at 67 to 111, with the table starting right below.
constexpr double topBar = 74;
// Taken off the height of row 0 alone: a head cell measured at 120 gets a row of 110.
constexpr double headRowTrim = 10;
// A floor this short is fetched again from page 1 after a change; longer ones wait for paging.
constexpr std::size_t reloadedRows = 11;

}  // namespace

// The title has to exist before viewDidLoad, which writes the floor number into it. It starts at
// 60, where the back button ends, and leaves 60 free on the right too, so its centred text stands
// in the middle of the screen.
void TopicFloorViewController::loadView() {
    kit::ViewController::loadView();
    using kit::Rect;
    const double width = kit::Screen::mainScreen().width();
    const double top = topBar * kit::Screen::mainScreen().layoutScale();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", Rect::make(0, top - 44, 60, 44), "",
                 "doBackBtn:", &TopicFloorViewController::doBackBtn);
    titleLab = scene.label("titleLab", Rect::make(60, top - 44, width - 120, 44));
    titleLab->textAlignment = kit::TextAlignment::Center;
}

// The steps depend on one another: the table needs floorDataSource, the pull views need the table,
// and the input bar's callbacks use showLoad. The deletion listeners come last, when commentArray
// already holds the head.
void TopicFloorViewController::viewDidLoad() {
    using kit::Rect;
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    const double top = topBar * kit::Screen::mainScreen().layoutScale();
    view()->backgroundColor = ColorHex::colorWithHexString("edeef0");
    titleLab->setText(passInfo->floor.text() + "楼");

    userInfo = ZQPostUser::load();
    // The head goes in first, so row n of the table is commentArray[n] and the answers begin at 1.
    // It is the same shared record the floor was given, not a copy.
    commentArray = {passInfo};

    floorDataSource = ZQTopicFloorDataSource::initWithCellIdentifier(
        cellIdentifier, [](const std::shared_ptr<ZQNoteInfo>& item, TopicReplyTableViewCell& cell) {
            cell.configureForCell(*item);
        });
    floorDataSource->controller = this;
    floorDataSource->items = commentArray;

    // The table ends where the visible part of the reply bar begins: with a screen height of 700,
    // a top of 74 and a shownHeight of 50 it would be 576 high.
    tableView = kit::View::named(
        "tableView",
        kit::View::make<kit::TableView>(Rect::make(0, top, width, height - top - ZQInPutView::shownHeight),
                                        kit::TableView::Style::Plain));
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    tableView->backgroundColor = kit::Color::clear();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    tableView->dataSource = floorDataSource;
    view()->addSubview(tableView);

    showLoad = ZQShowMessage::initView(view(), static_cast<float>(top));
    showLoad->loadbackView()->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapbackView", kit::weakly(this, [](TopicFloorViewController& screen, kit::TapGestureRecognizer&) {
            screen.tapbackView();
        })));

    pullDownUp = ZQTugPullDownAndUp::initWithView(tableView, view());
    pullDownUp->createHeaderView();
    pullDownUp->tugPullDownAndDown(kit::weakly(this, [](TopicFloorViewController& screen, int code) {
        if (code == ZQTugPullDownAndUp::pullDown) {
            screen.pageSize = 1;
            screen.requestCommentList();
        } else if (code == ZQTugPullDownAndUp::pullUp) {
            // pageSize is the number of the page, not a count of rows. It goes up before the
            // request, which reads it: after page 1 a pull-up asks for page 2.
            ++screen.pageSize;
            screen.requestCommentList();
        }
    }));

    makeInputBar();
    floorDataSource->deleCommentBlock =
        kit::weakly(this, [](TopicFloorViewController& screen, int code) { screen.handleDeletion(code); });
    listenToDeletions();
}

// Whichever screen deleted it. Whatever stands on top of a floor that closes stays.
void TopicFloorViewController::listenToDeletions() {
    RecordNews::listen(
        shared_from_this(), postDeletionNews,
        kit::weakly(this, [](TopicFloorViewController& screen, const kit::Value& postId, bool) {
            if (postId.text() == screen.passPostId.text()) {
                ClosingWriter::close(screen);
            }
        }));
    RecordNews::listen(
        shared_from_this(), replyDeletionNews,
        kit::weakly(this, [](TopicFloorViewController& screen, const kit::Value& commentId, bool) {
            // Without its head the floor has nothing to stand for, so it closes. Any other id may
            // be an answer shown here, and answerDeleted ignores one that is not.
            if (commentId.text() == screen.headCommentId().text()) {
                ClosingWriter::close(screen);
            } else {
                screen.answerDeleted(commentId);
            }
        }));
}

// The bar starts shownHeight above the lower edge of the screen, so whatever fullHeight adds to
// that lies below the edge while the bar is down.
void TopicFloorViewController::makeInputBar() {
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    auto bar = kit::View::named("inputView",
                                ZQInPutView::initWithFrameWithLeftButton(kit::Rect::make(
                                    0, height - ZQInPutView::shownHeight, width, ZQInPutView::fullHeight)));
    bar->backgroundColor = kit::Color::clear();
    bar->inputText->setMaxCount(maxCount);
    view()->addSubview(bar);
    inputView = bar.get();
    // Set before the send callback below is attached, since sendAnswer dereferences it.
    unsentDrafts_ = UnsentDrafts::showIn(bar, *this, draftsOfFloor(headCommentId()));
    inputView->inputText->addObserVerNotifiCation();
    // Editing brings up the cover, whose tap runs tapbackView: that is how a touch outside the bar
    // ends the editing.
    inputView->inputText->inputTextViewBeginEdit(kit::weakly(
        this, [](TopicFloorViewController& screen) { screen.showLoad->loadbackView()->hidden = false; }));
    inputView->didPressInputViewBtn(kit::weakly(this, [](TopicFloorViewController& screen, int code) {
        if (code == 0) {
            screen.sendAnswer();
        }
    }));
}

void TopicFloorViewController::viewWillAppear(bool) {
    inputView->inputText->addObserVerNotifiCation();
}

void TopicFloorViewController::viewWillDisappear(bool) {
    inputView->inputText->removeObserVerNotifiCation();
}

// A null parent means the floor was taken out of its container. unsentDrafts_ is still empty if
// the view was never loaded, and then there is nothing to keep.
void TopicFloorViewController::didMoveToParentViewController(kit::ViewController* parent) {
    if (!parent && unsentDrafts_) {
        unsentDrafts_->screenLeft();
    }
}

void TopicFloorViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void TopicFloorViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != personSegue) {
        return;
    }
    auto receiver = std::dynamic_pointer_cast<PersonInfoReceiver>(segue.destination());
    // any_cast on a pointer gives null instead of throwing when the sender holds another type;
    // nothing is passed on then.
    const auto* info = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
    if (receiver && info) {
        receiver->setPassInfo(*info);
    }
}

kit::Value TopicFloorViewController::headCommentId() const {
    return passInfo->commentId;
}

kit::Value TopicFloorViewController::commentId() const {
    return answerTarget(inputView->answered());
}

// A draft that names no answer goes to the head. The target is a parameter so that sendAnswer can
// ask about the draft already sent, while commentId asks about the one in the bar now.
kit::Value TopicFloorViewController::answerTarget(const std::optional<Draft::Answered>& answered) const {
    return answered ? kit::Value(answered->commentId) : headCommentId();
}

void TopicFloorViewController::tellPostScreen(int code) const {
    if (topicFloorViewControllerBlock) {
        topicFloorViewControllerBlock(code);
    }
}

// Pages.

void TopicFloorViewController::requestCommentList() {
    // size carries the rows per page and page the page number, so callers set pageSize before they
    // call.
    commentRequest1 = answerPages_.request(XmlCommand("getReplyComment")
                                               .field("commentId", headCommentId())
                                               .field("size", NotePageRoad::pageRows)
                                               .field("page", pageSize),
                                           "comment", "getReplyComment");
}

void TopicFloorViewController::notePageNotTaken() {
    pullDownUp->tugReloadingAndRefresh();
    tableView->reloadData();
}

void TopicFloorViewController::notePageTaken() {
    floorDataSource->items = commentArray;
    pullDownUp->doneLoadingTableViewData();
}

// Rows.

double TopicFloorViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    const double height = floorDataSource->configuredCellHeight(indexPath.row);
    return indexPath.row == 0 ? height - headRowTrim : height;
}

void TopicFloorViewController::didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    // Tapping the head sets no target: an answer without one goes to the head already.
    if (indexPath.row == 0) {
        return;
    }
    // The id and the name are copied as text into the draft's target, so the answer keeps its
    // addressee even when a reload replaces the rows.
    const ZQNoteInfo& answer = *commentArray[static_cast<std::size_t>(indexPath.row)];
    inputView->inputText->becomeFirstResponder();
    inputView->answer(Draft::Answered{answer.commentId.text(), "回复：" + answer.userName.text()});
}

void TopicFloorViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (pullDownUp->headerRefreshView()) {
        pullDownUp->headerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
    if (pullDownUp->footerRefreshView()) {
        pullDownUp->footerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
}

void TopicFloorViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (pullDownUp->headerRefreshView()) {
        pullDownUp->headerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
    if (pullDownUp->footerRefreshView()) {
        pullDownUp->footerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
}

// Answering.

void TopicFloorViewController::sendAnswer() {
    const std::string text = inputView->inputText->text();
    if (kit::Utf16::length(text) == 0) {
        // Nothing is sent from an empty bar. It is offered the next unsent draft first, and the
        // warning about empty text comes up when there is none to take.
        if (!inputView->takeNextDraft()) {
            kit::AlertView::make("", "回帖内容不能为空", {}, UserTexts::confirm)->show();
        }
        return;
    }
    // The cover takes the touches while the answer is on its way.
    view()->bringSubviewToFront(*showLoad->loadbackView());
    // From here on the request is built from sent and not from the bar, which may hold another
    // draft with another target before the server replies.
    auto sent = SentDraft::send(*inputView, *unsentDrafts_);
    sendRequest = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand("addPostCommentReply")
            .field("commentId", answerTarget(sent->draft().answers))
            .field("userId", userInfo->userId)
            .field("content", sent->draft().text)
            .text(),
        std::nullopt, "addPostCommentReply", false,
        ReplyContext::writeOfStoredUser(ReplyContext::sideBySide));
    // The post screen counts an answer the server took even when the user left the floor before; one
    // it did not take is told over the screen in front and its text comes back as a draft, in this
    // floor's bar or, once the floor is left, in the floor's when it is shown again, still
    // answering the same reply.
    sendRequest->requestResult(
        [floor = weak_from_this(), tellPostScreen = topicFloorViewControllerBlock, sent](
            const ZQError& error, const auto&, const std::shared_ptr<ZQRtInfo>& rt) {
            auto shown = std::static_pointer_cast<TopicFloorViewController>(floor.lock());
            // A floor can still be in memory after leaving its parent, so being alive is not
            // enough; its views are touched just when it also has a parent.
            const bool standing = shown && shown->parentViewController();
            if (standing) {
                shown->view()->bringSubviewToFront(*shown->inputView);
            }
            if (answerRefused(error, rt.get())) {
                sent->failed();
                return;
            }
            sent->taken();
            ZQShowMessage::showMessage("回复成功");
            // The post screen hears of the answer once on either path: answerTaken reports through
            // the floor, the other branch through the callback copied when sending.
            if (standing) {
                shown->answerTaken();
            } else if (tellPostScreen) {
                tellPostScreen(1);
            }
        });
}

// Tells a refusal or a failure, which keep the text for another try.
bool TopicFloorViewController::answerRefused(const ZQError& error, const ZQRtInfo* rt) {
    // The transport error is checked first, because rt is dereferenced below and is needed just
    // for a request that came through.
    if (error.code != 0) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
        return true;
    }
    if (ReplyCode::of(rt->rt) != 0) {
        ZQShowMessage::showMessage("回复失败");
        return true;
    }
    return false;
}

void TopicFloorViewController::answerTaken() {
    // The head is counted: with 10 answers shown the size is 11 and page 1 is fetched again, with
    // 11 answers it is 12 and the new one waits for paging.
    if (commentArray.size() <= reloadedRows) {
        pullDownUp->refreshView();
    }
    // The answer left the bar with its target: a draft shown since keeps its own.
    lowerBar();
    tellPostScreen(1);
}

// Leaving the bar through the cover also drops the target, so the next text goes to the head;
// lowerBar alone leaves the target as it is.
void TopicFloorViewController::tapbackView() {
    lowerBar();
    inputView->answer(std::nullopt);
}

void TopicFloorViewController::lowerBar() {
    showLoad->loadbackView()->hidden = true;
    inputView->inputText->hiddenInputTextView();
    view()->endEditing();
}

// Deleting.

// The row goes on the news of the deletion; the post screen counts it here.
void TopicFloorViewController::handleDeletion(int code) {
    // A deletion comes in as 1 but goes on as 2, because to the post screen 1 means an answer
    // added.
    if (code == 1) {
        tellPostScreen(2);
    }
}

void TopicFloorViewController::answerDeleted(const kit::Value& commentId) {
    // The search starts behind the head, so commentArray must not be empty; viewDidLoad sees to
    // that before it listens. An id from another floor, or from a page not loaded yet, is not
    // found and changes nothing.
    auto answer = std::find_if(commentArray.begin() + 1, commentArray.end(), [&](const auto& shown) {
        return shown->commentId.text() == commentId.text();
    });
    if (answer == commentArray.end()) {
        return;
    }
    commentArray.erase(answer);
    // The new rows are handed over before reloadData, or the table would go on counting and
    // drawing the erased one.
    floorDataSource->items = commentArray;
    tableView->reloadData();
    if (commentArray.size() <= reloadedRows) {
        pullDownUp->refreshView();
    }
}
