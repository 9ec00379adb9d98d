/*
 * Feeds the table and the supporters strip nested in its second row, and turns taps in them into
 * requests, alerts and page changes. Cells are filled by the block given at creation and wired
 * here with handlers that capture the record they show. Deleting runs in steps: a reply's handler
 * first notes its id in `commentId`, an alert asks, the alert's tag picks the request, and the
 * answer goes to `deleteBlock`'s counterpart `deleBlock` or, once this object is gone, to the post
 * list. `controller` has to be set from outside before a row action needs it.
 */
#include "posts/ZQNoteDataSource.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"
#include "kit/ui/Screen.h"
#include "kit/ui/View.h"
#include "net/ReplyCode.h"
#include "net/ReplyContext.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/NoteSupportTableViewCell.h"
#include "posts/PostWrites.h"
#include "posts/SupportCell.h"
#include "posts/TopicNoteReplyViewController.h"
#include "posts/ZQNotePhotos.h"
#include "posts/ZQPostUser.h"
#include "ui/PendingWriteGate.h"
#include "ui/PersonPageOpener.h"
#include "ui/RecordNews.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr double narrowScreen = 320;
constexpr double standardScreen = 375;
constexpr double supportAnimationSeconds = 0.3;

// A queued cell of another class fails the cast and is passed over for a fresh one from the nib,
// so callers can use the members of `Cell` without casting again.
template <class Cell>
std::shared_ptr<Cell> dequeueOrLoad(kit::TableView& table, const std::string& identifier,
                                    const char* nibName) {
    if (auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier))) {
        return cell;
    }
    return kit::Nib::load<Cell>(nibName);
}

// Only 0 is a success. Code 2 has a text of its own, yet sendDelete hands it to the screen as flag
// 1 and tells no other screen.
std::string deleteMessage(std::int64_t rt) {
    switch (rt) {
        case 0:
            return "删除成功";
        case 1:
            return UserTexts::deleteFailed;
        case 2:
            return "已经删除";
        default:
            return UserTexts::systemBusy;
    }
}

}  // namespace

// The user is loaded once here, so ownership checks and the ids sent with requests keep to that
// user for the life of the object. It has to live in a shared_ptr, as made here, because the strip
// and the alerts take it through shared_from_this().
std::shared_ptr<ZQNoteDataSource> ZQNoteDataSource::setZQNoteDataSourceProperty(std::string replyIdentifier,
                                                                                std::string postIdentifier,
                                                                                ConfigureCellBlock block) {
    auto source = std::make_shared<ZQNoteDataSource>();
    source->cellIdentifier1 = std::move(replyIdentifier);
    source->cellIdentifier2 = std::move(postIdentifier);
    source->configureCellBlock = std::move(block);
    source->userInfo = ZQPostUser::load();
    return source;
}

// Rows 0 and 1 both give the post, since the strip in row 1 has no item of its own; row 2 gives
// items[1], the first reply. A row past the end, or an empty list, gives null.
std::shared_ptr<ZQNoteInfo> ZQNoteDataSource::itemAtIndexPath(kit::IndexPath indexPath) const {
    const int index = indexPath.row == 0 ? 0 : indexPath.row - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(index)];
}

bool ZQNoteDataSource::isOwn(const ZQNoteInfo& note) const {
    return ZQPostUser::isOwn(*userInfo, note.userId);
}

// Builds a throwaway cell from the nib and runs the same block as the visible cell, so the height
// matches only as long as that block sets the cell's frame. Without an item or a block the row
// gets height 0.
double ZQNoteDataSource::configuredCellHeight(int row) {
    auto item = itemAtIndexPath(kit::IndexPath::forRow(row, 0));
    if (!item || !configureCellBlock) {
        return 0;
    }
    if (row == 0) {
        auto cell = kit::Nib::load<EditTableViewCell>(EditTableViewCell::nibName);
        configureCellBlock(item, nullptr, cell.get(), row);
        return cell->frame().size.height;
    }
    auto cell = kit::Nib::load<TopicReplyTableViewCell>(TopicReplyTableViewCell::nibName);
    configureCellBlock(item, cell.get(), nullptr, row);
    return cell->frame().size.height;
}

// The table.

int ZQNoteDataSource::numberOfRowsInSection(kit::TableView&, int) {
    // The strip adds one row that has no item: a post with two replies is 3 items and 4 rows. With
    // no post there is no strip either, which keeps postCell from reading items[0] of an empty
    // list.
    return items.empty() ? 0 : static_cast<int>(items.size()) + 1;
}

std::shared_ptr<kit::TableViewCell> ZQNoteDataSource::cellForRowAtIndexPath(kit::TableView& table,
                                                                            kit::IndexPath indexPath) {
    if (indexPath.row == 0) {
        return postCell(table);
    }
    if (indexPath.row == 1) {
        return supportCell(table);
    }
    return replyCell(table, indexPath.row);
}

std::shared_ptr<kit::TableViewCell> ZQNoteDataSource::postCell(kit::TableView& table) {
    auto cell = dequeueOrLoad<EditTableViewCell>(table, cellIdentifier2, EditTableViewCell::nibName);
    std::shared_ptr<ZQNoteInfo> post = items[0];
    if (configureCellBlock) {
        configureCellBlock(post, nullptr, cell.get(), 0);
    }
    // The handler holds the post itself rather than its place in `items`, so a tap still opens the
    // right pictures after the list has been replaced.
    cell->replyImageView->didPressPreviewImage(kit::weakly(this, [post](ZQNoteDataSource& source, int index) {
        ZQNotePhotos::present(*source.controller, post->pics, index);
    }));
    // The label announces what the next tap will do: a post already supported loses one, any other
    // gains one.
    cell->animationLab->setText(post->isSupport.intValue() != 0 ? "-1" : "+1");
    const bool own = isOwn(*post);
    // Set both ways each time, because a reused cell may still show or hide the button for an
    // earlier post.
    cell->deleBtn->hidden = !own;
    cell->deleLab->hidden = !own;
    // A second toggle before the first is answered would be sent for a state not yet known.
    PendingWriteGate::bind(*cell->supportBtn, supportOf(post->postId));
    PendingWriteGate::bind(*cell->deleBtn, deletionOfPost(post->postId));
    cell->didPressCellSupporttBtn(kit::weakly(
        this, [post, weakCell = std::weak_ptr<EditTableViewCell>(cell)](ZQNoteDataSource& source) {
            if (auto shown = weakCell.lock()) {
                source.playSupportAnimation(*shown);
            }
            source.requestSupport(post);
        }));
    cell->didpressDeleBtn(kit::weakly(this, [](ZQNoteDataSource& source) { source.remindAlerView(); }));
    return cell;
}

void ZQNoteDataSource::playSupportAnimation(EditTableViewCell& cell) {
    kit::Label* label = cell.animationLab;
    // Made fully visible first, so that each tap fades from 1 to 0 even after an earlier fade left
    // the label transparent.
    label->alpha = 1;
    kit::View::animate(supportAnimationSeconds, [label] { label->alpha = 0; });
}

std::shared_ptr<kit::TableViewCell> ZQNoteDataSource::supportCell(kit::TableView& table) {
    auto cell = dequeueOrLoad<NoteSupportTableViewCell>(table, supportCellIdentifier,
                                                        NoteSupportTableViewCell::nibName);
    // The row stays in the table with no supporters and only its cell is hidden, so the replies
    // keep their row numbers.
    cell->hidden = supportArray.empty();
    kit::CollectionView& strip = *cell->supportCollect;
    strip.dataSource = std::weak_ptr<kit::CollectionViewDataSource>(shared_from_this());
    strip.setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(shared_from_this()));
    strip.registerNib(SupportCell::nibName, supportSlotIdentifier);
    // A reused cell may hold the slots of an earlier supporter list, so the strip is asked for
    // them again each time the row is built.
    strip.reloadData();
    return cell;
}

std::shared_ptr<kit::TableViewCell> ZQNoteDataSource::replyCell(kit::TableView& table, int row) {
    auto cell =
        dequeueOrLoad<TopicReplyTableViewCell>(table, cellIdentifier1, TopicReplyTableViewCell::nibName);
    // Row 2 is items[1]. Rows 0 and 1 are handled by the caller, so the position is at least 1 and
    // never the post.
    const int position = row - 1;
    std::shared_ptr<ZQNoteInfo> reply = items[static_cast<std::size_t>(position)];
    const bool own = isOwn(*reply);
    cell->replyFunctionImg->setImageNamed(own ? "TopicRubbish" : "TopicNoteMore");
    // One button serves two actions, so it is bound to the key of the write it would start: the
    // deletion for the user's own reply, the report for someone else's.
    PendingWriteGate::bind(*cell->functionBtn,
                           own ? deletionOfReply(reply->commentId) : reportOfReply(reply->commentId));
    if (configureCellBlock) {
        configureCellBlock(reply, cell.get(), nullptr, row);
    }
    cell->replyImageView->didPressPreviewImage(
        kit::weakly(this, [reply](ZQNoteDataSource& source, int index) {
            ZQNotePhotos::present(*source.controller, reply->pics, index);
        }));
    cell->didPressFunctionBtn(kit::weakly(this, [reply, own](ZQNoteDataSource& source) {
        // Stored before the alert or sheet opens, because requestDeleReply and
        // requestInformRequest read the id from here once the user has confirmed.
        source.commentId = reply->commentId;
        if (own) {
            source.remindAlerView2();
        } else {
            source.informerComment();
        }
    }));
    cell->didPressCommentBtn(kit::weakly(this, [reply](ZQNoteDataSource& source) {
        source.controller->performSegueWithIdentifier(TopicNoteReplyViewController::floorSegue, reply);
    }));
    cell->didpressHead(
        kit::weakly(this, [reply](ZQNoteDataSource& source) { source.openPerson(reply->userId); }));
    return cell;
}

void ZQNoteDataSource::openPerson(const kit::Value& userId) {
    personOpener_.open(*controller, controller->showLoad, userId, TopicNoteReplyViewController::personSegue);
}

// The supporters strip.

int ZQNoteDataSource::slotCount() const {
    // The widths are compared exactly: 320 gives 8 slots, 375 gives 9, and every other width,
    // narrower ones included, gives 10.
    const double width = kit::Screen::mainScreen().width();
    if (width == narrowScreen) {
        return 8;
    }
    return width == standardScreen ? 9 : 10;
}

// The last slot turns into "more" as soon as the supporters fill the strip. At width 375, 8
// supporters leave slot 8 blank and give -1; 9 or more give slot 8, so only the first 8 heads are
// shown.
int ZQNoteDataSource::moreSlot() const {
    const int slots = slotCount();
    return static_cast<int>(supportArray.size()) >= slots ? slots - 1 : -1;
}

int ZQNoteDataSource::numberOfItemsInSection(kit::CollectionView&, int) {
    // The count depends on the screen and not on the supporters; cellForItemAtIndexPath clears the
    // slots left over.
    return slotCount();
}

kit::Size ZQNoteDataSource::sizeForItemAtIndexPath(kit::CollectionView&, kit::IndexPath) {
    const double side = kit::Screen::mainScreen().width() == narrowScreen ? 28 : 30;
    return {side, side};
}

kit::EdgeInsets ZQNoteDataSource::insetForSectionAtIndex(kit::CollectionView&, int) {
    return {5, 0, 0, 0};
}

std::shared_ptr<kit::CollectionViewCell> ZQNoteDataSource::cellForItemAtIndexPath(
    kit::CollectionView& collection, kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<SupportCell>(
        collection.dequeueReusableCellWithReuseIdentifier(supportSlotIdentifier));
    if (!cell) {
        return nullptr;
    }
    const auto slot = static_cast<std::size_t>(indexPath.row);
    // A reused cell may have been the "more" slot, whose highlight must not stay on a supporter's
    // head.
    cell->selectedBackgroundView = nullptr;
    // Tested before the supporter case, since the "more" slot also has a supporter behind it and
    // would otherwise show that head.
    if (indexPath.row == moreSlot()) {
        cell->supportHead->setImageNamed("supportMore");
        auto chosen = kit::View::make<kit::ImageView>(cell->bounds());
        chosen->setImageNamed("ChooseList");
        cell->selectedBackgroundView = chosen;
    } else if (slot < supportArray.size()) {
        cell->supportHead->setImageWithURL(supportArray[slot]->userHead.text(),
                                           kit::Image::named("CreatHead"));
    } else {
        cell->clearHead();
    }
    cell->cornerRadius = 5;
    cell->clipsToBounds = true;
    return cell;
}

void ZQNoteDataSource::didSelectItemAtIndexPath(kit::CollectionView& collection, kit::IndexPath indexPath) {
    collection.deselectItemAtIndexPath(indexPath, true);
    const auto slot = static_cast<std::size_t>(indexPath.row);
    // Blank slots can be tapped too, so the slot is checked before it is used as an index. The
    // "more" slot passes, as it exists only when the supporters reach it.
    if (supportArray.empty() || slot >= supportArray.size()) {
        return;
    }
    const std::shared_ptr<ZQNoteInfo>& supporter = supportArray[slot];
    // The supporter hidden behind "more" supplies the post's id for the full list. Elsewhere a tap
    // opens the person, except on the user's own head.
    if (indexPath.row == moreSlot()) {
        controller->performSegueWithIdentifier(TopicNoteReplyViewController::supportSegue,
                                               kit::Value(supporter->postId));
    } else if (!isOwn(*supporter)) {
        openPerson(supporter->userId);
    }
}

// Support.

void ZQNoteDataSource::requestSupport(const std::shared_ptr<ZQNoteInfo>& post) {
    support_.toggle(*post, userInfo->userId);
}

// Deleting.

void ZQNoteDataSource::remindAlerView() {
    auto alert = kit::AlertView::make(UserTexts::alertTitle, "删除此贴后，其中的所有回复都会被删除。",
                                      std::weak_ptr<kit::AlertViewDelegate>(shared_from_this()), "删除帖子",
                                      {UserTexts::cancel});
    alert->tag = delePostAlertTag;
    alert->show();
}

void ZQNoteDataSource::remindAlerView2() {
    auto alert = kit::AlertView::make(UserTexts::alertTitle, "删除此回复后，其中的所有回复都会被删除。",
                                      std::weak_ptr<kit::AlertViewDelegate>(shared_from_this()), "确定删除",
                                      {UserTexts::cancel});
    alert->tag = deleReplyAlertTag;
    alert->show();
}

void ZQNoteDataSource::clickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // Button 0 goes ahead with the delete; any other button leaves everything as it is.
    if (buttonIndex != 0) {
        return;
    }
    // The list may have been emptied while the alert was up, in which case the confirmed post
    // delete is dropped. The tag tells the two alerts apart, as both report here.
    if (alert.tag == delePostAlertTag && !items.empty()) {
        requestDelePost(items[0]->postId);
    } else if (alert.tag == deleReplyAlertTag) {
        requestDeleReply();
    }
}

// No reply id is passed, which is how sendDelete knows that the post itself is being deleted.
void ZQNoteDataSource::requestDelePost(const kit::Value& postId) {
    sendDelete(XmlCommand("delPost").field("postId", postId).field("userId", userInfo->userId).text(),
               delePostConnectId, std::nullopt, postId, deletionOfPost(postId));
}

// The id goes in twice: once to mark this as a reply's delete for the screen, once as the record
// named in the news.
void ZQNoteDataSource::requestDeleReply() {
    sendDelete(
        XmlCommand("delPostComment").field("commentId", commentId).field("userId", userInfo->userId).text(),
        deleCommentConnectId, commentId, commentId, deletionOfReply(commentId));
}

// Told to every screen showing what was deleted (RecordNews) once the server took it, after the
// asking screen and its post list.
void ZQNoteDataSource::sendDelete(const std::string& command, const char* connectId,
                                  const std::optional<kit::Value>& deletedReply, const kit::Value& deleted,
                                  const std::string& written) {
    // The post list hears of the delete even when this screen has gone before the answer.
    std::function<void(std::int64_t)> tellPostList = controller->postListBlock();
    // `written` is the key the row's delete button was bound to, so the request and the button
    // refer to the same write.
    deleRequest = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        command, std::nullopt, connectId, false,
        ReplyContext::writeOfStoredUser(written).covering(controller->showLoad->loading()));
    deleRequest->requestResult([source = weak_from_this(), deletedReply, deleted, tellPostList](
                                   const ZQError& error, const auto&, const std::shared_ptr<ZQRtInfo>& rt) {
        // A failed connection becomes -1 without reading `rt`, so it cannot pass the checks for 0
        // below.
        const std::int64_t code = error.code != 0 ? -1 : ReplyCode::of(rt->rt);
        ZQShowMessage::showMessage(error.code != 0 ? UserTexts::networkWeak : deleteMessage(code));
        auto shown = source.lock();
        // A living source reports success and failure alike, letting the screen end its wait. Once
        // it is gone, only a success matters, and the post list captured before sending is told
        // instead.
        if (shown && shown->deleBlock) {
            shown->deleBlock(code == 0 ? 0 : 1, deletedReply);
        } else if (!shown && code == 0 && tellPostList) {
            tellPostList(deletedReply ? TopicNoteReplyViewController::replyDeleted
                                      : TopicNoteReplyViewController::postDeleted);
        }
        if (code == 0) {
            RecordNews::tell(deletedReply ? replyDeletionNews : postDeletionNews, deleted, true);
        }
    });
}

// Reporting.

void ZQNoteDataSource::informerComment() {
    auto sheet = kit::ActionSheet::make("", std::weak_ptr<kit::ActionSheetDelegate>(shared_from_this()),
                                        UserTexts::cancel, "举报");
    sheet->showInView();
}

void ZQNoteDataSource::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (buttonIndex == 0) {
        requestInformRequest();
    }
}

// Uses the `commentId` noted when the row's button was pressed, so it must follow that press.
void ZQNoteDataSource::requestInformRequest() {
    replyReport.sendOfReply(commentId, userInfo->userId);
}
