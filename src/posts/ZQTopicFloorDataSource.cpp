/*
 * Builds the rows of a reply floor and carries out what their function button asks: deleting the
 * user's own answer or reporting someone else's. A tap stores the chosen comment's id and puts up
 * a dialog; the dialog's delegate call then starts the request from that id. The delete answer may
 * arrive after the floor is gone, so its handler holds the data source weakly and carries along
 * what it needs to tell the post screen. The controller must be set before any tap is handled,
 * since it is used directly.
 */
#include "posts/ZQTopicFloorDataSource.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "posts/TopicFloorViewController.h"
#include "posts/ZQNotePhotos.h"
#include "posts/ZQPostUser.h"
#include "ui/PendingWriteGate.h"
#include "ui/PersonPageOpener.h"
#include "ui/RecordNews.h"
#include "ui/ZQShowMessage.h"

namespace {

// Used only for replies that arrived but did not delete. A code outside 1 to 3 gets the general
// busy message.
std::string refusedDeleteMessage(std::int64_t rt) {
    switch (rt) {
        case 1:
            return UserTexts::deleteFailed;
        case 2:
            return "该评论已删除";
        case 3:
            return "你不能删除该评论";
        default:
            return UserTexts::systemBusy;
    }
}

}  // namespace

std::shared_ptr<ZQTopicFloorDataSource> ZQTopicFloorDataSource::initWithCellIdentifier(
    std::string identifier, ConfigureCellBlock block) {
    auto source = std::make_shared<ZQTopicFloorDataSource>();
    source->cellIdentifier = std::move(identifier);
    source->configureCellBlock = std::move(block);
    // ZQPostUser::load gives an empty record rather than null, which lets isOwn and the requests
    // dereference userInfo without a test.
    source->userInfo = ZQPostUser::load();
    return source;
}

bool ZQTopicFloorDataSource::isOwn(const ZQNoteInfo& note) const {
    return ZQPostUser::isOwn(*userInfo, note.userId);
}

void ZQTopicFloorDataSource::report(int code) const {
    if (deleCommentBlock) {
        deleCommentBlock(code);
    }
}

double ZQTopicFloorDataSource::configuredCellHeight(int row) {
    // The height comes from a new cell put through the same configure as the shown ones. Whatever
    // changes a row's height therefore belongs in configure; set only in cellForRowAtIndexPath, it
    // would be left out of the measurement.
    auto cell = kit::Nib::load<TopicReplyTableViewCell>(TopicReplyTableViewCell::nibName);
    configure(*cell, row);
    return cell->frame().size.height;
}

int ZQTopicFloorDataSource::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(items.size());
}

std::shared_ptr<kit::TableViewCell> ZQTopicFloorDataSource::cellForRowAtIndexPath(kit::TableView& table,
                                                                                  kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<TopicReplyTableViewCell>(
        table.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = kit::Nib::load<TopicReplyTableViewCell>(TopicReplyTableViewCell::nibName);
    }
    configure(*cell, indexPath.row);
    const int row = indexPath.row;
    std::shared_ptr<ZQNoteInfo> item = items[static_cast<std::size_t>(row)];
    cell->replyImageView->didPressPreviewImage(
        kit::weakly(this, [item](ZQTopicFloorDataSource& source, int index) {
            ZQNotePhotos::present(*source.controller, item->pics, index);
        }));
    cell->didPressFunctionBtn(
        kit::weakly(this, [row](ZQTopicFloorDataSource& source) { source.functionPressed(row); }));
    cell->didpressHead(kit::weakly(this, [item](ZQTopicFloorDataSource& source) {
        source.personOpener_.open(*source.controller, source.controller->showLoad, item->userId,
                                  TopicFloorViewController::personSegue);
    }));
    return cell;
}

void ZQTopicFloorDataSource::configure(TopicReplyTableViewCell& cell, int row) {
    const ZQNoteInfo& item = *items[static_cast<std::size_t>(row)];
    const bool own = isOwn(item);
    cell.commentLab->hidden = true;
    cell.commentImg->hidden = true;
    cell.selectionStyle = kit::TableViewCell::SelectionStyle::None;
    cell.replyFunctionImg->setImageNamed(own ? "TopicRubbish" : "TopicNoteMore");
    const bool head = row == 0;
    cell.backImg->hidden = head;
    cell.backgroundColor = head ? kit::Color::white() : kit::Color::clear();
    cell.topWidth = head ? headTopWidth : TopicReplyTableViewCell::nibTopWidth;
    // The user's own head reply offers no action here, so its icon is hidden; functionPressed
    // turns the same case away. Another person's head reply keeps the icon and can be reported.
    cell.replyFunctionImg->hidden = head && own;
    // The gate key follows the action the button would start. For a delete it must equal the key
    // requestDelete sends with, or the button would not follow the pending request.
    PendingWriteGate::bind(*cell.functionBtn,
                           own ? deletionOfReply(item.commentId) : reportOfReply(item.commentId));
    if (configureCellBlock) {
        configureCellBlock(items[static_cast<std::size_t>(row)], cell);
    }
}

// Deleting and reporting.

void ZQTopicFloorDataSource::functionPressed(int row) {
    const bool own = isOwn(*items[static_cast<std::size_t>(row)]);
    // configure hides only the icon, not the button, so a tap on the user's own head reply can
    // still arrive and has to stop here.
    if (own && row == 0) {
        return;
    }
    // The dialogs report back only a button index, so the id is kept here until the answer comes.
    chosenCommentId = items[static_cast<std::size_t>(row)]->commentId;
    if (own) {
        kit::AlertView::make("", "确定删除此回复？", weak_from_this(), UserTexts::confirm,
                             {UserTexts::cancel})
            ->show();
    } else {
        kit::ActionSheet::make("", weak_from_this(), UserTexts::cancel, "举报")->showInView();
    }
}

void ZQTopicFloorDataSource::clickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    // Index 0 is the confirm button; any other answer starts nothing.
    if (buttonIndex == 0) {
        requestDelete();
    }
}

void ZQTopicFloorDataSource::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    // Index 0 is the report entry, although the cancel text is passed before it when the sheet is
    // made.
    if (buttonIndex == 0) {
        requestReport();
    }
}

void ZQTopicFloorDataSource::requestDelete() {
    // A copy, because chosenCommentId may already name another answer when the reply to this
    // request arrives.
    const kit::Value answer = chosenCommentId;
    deleRequest = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand("delPostComment").field("commentId", answer).field("userId", userInfo->userId).text(),
        std::nullopt, connectId, false,
        ReplyContext::writeOfStoredUser(deletionOfReply(answer)).covering(controller->showLoad->loading()));
    // Its outcome is told over the screen in front, also once the user left the floor; the post
    // screen hears of a deletion the server took, and every floor showing the answer lets it go.
    std::function<void(int)> tellPostScreen = controller->topicFloorViewControllerBlock;
    deleRequest->requestResult([weakSource = weak_from_this(), answer, tellPostScreen](
                                   const ZQError& error, const auto&, const std::shared_ptr<ZQRtInfo>& rt) {
        // The transport error is tested first, here and for the message below, so rt is read only
        // when a reply came.
        const bool deleted = error.code == 0 && ReplyCode::of(rt->rt) == 0;
        if (!deleted) {
            ZQShowMessage::showMessage(error.code != 0 ? UserTexts::networkWeak
                                                       : refusedDeleteMessage(ReplyCode::of(rt->rt)));
        }
        // A living floor hears the outcome through its own block, 1 or 2. If it is gone, only a
        // deletion is passed on, straight to the post screen; that 2 goes to a different block and
        // is not the failure code of report.
        if (auto shown = weakSource.lock()) {
            shown->report(deleted ? 1 : 2);
        } else if (deleted && tellPostScreen) {
            tellPostScreen(2);
        }
        if (deleted) {
            RecordNews::tell(replyDeletionNews, answer, true);
        }
    });
}

void ZQTopicFloorDataSource::requestReport() {
    replyReport.sendOfReply(chosenCommentId, userInfo->userId);
}
