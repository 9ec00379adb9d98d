/*
 * Builds the cells of a post list and routes the taps made in them. A cell is dequeued or loaded
 * from the nib, given its row's spacing, filled by the configure block and then handed closures
 * that call back into this data source. The closures hold the data source weakly but keep the
 * post, so a tap acts on the post the cell was built for even after the list is replaced; the
 * comment tap passes on a row number instead. Photos and person pages need the screen, which is
 * held weakly too, and are skipped once it is gone.
 */
#include "posts/ZQTopicDetailsDataSource.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"
#include "posts/PostWrites.h"
#include "posts/TopicDetailsViewController.h"
#include "posts/ZQNotePhotos.h"
#include "store/ZQFileCenter.h"
#include "ui/PendingWriteGate.h"
#include "ui/PersonPageOpener.h"

void ZQTopicDetailsDataSource::setZQTopicDetailsDataSourceProperty(std::string cellIdentifier,
                                                                   const std::string& /*editIdentifier*/,
                                                                   ConfigureCellBlock block) {
    cellIdentifier1 = std::move(cellIdentifier);
    configureCellBlock = std::move(block);
    // This may be null when no user is stored, so requestSupport tests it before reading the id.
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
}

int ZQTopicDetailsDataSource::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(items.size());
}

std::shared_ptr<kit::TableViewCell> ZQTopicDetailsDataSource::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<TopicDetailTableViewCell>(
        table.dequeueReusableCellWithIdentifier(cellIdentifier1));
    if (!cell) {
        cell = kit::Nib::load<TopicDetailTableViewCell>(TopicDetailTableViewCell::nibName);
    }
    if (!cell) {
        return nullptr;
    }
    // Row 0 sits closer to the top; a cell reused from row 0 gets the nib's spacing back.
    const bool firstRow = indexPath.row == 0;
    cell->topWidth.constant = firstRow ? 10 : TopicDetailTableViewCell::nibTopWidth;
    cell->backTopWidth.constant = firstRow ? 0 : TopicDetailTableViewCell::nibBackTopWidth;

    const auto& post = items.at(static_cast<std::size_t>(indexPath.row));
    if (configureCellBlock) {
        configureCellBlock(*post, *cell);
    }
    cell->noteBackView->didPressPreviewImge(kit::weakly(
        this, [post](ZQTopicDetailsDataSource& source, int index) { source.showPhotos(*post, index); }));
    // The label is set ahead of the tap and so announces what the tap would do: a supported post
    // gets -1, because the toggle would take the support away.
    cell->animationLab->setText(post->supported() ? "-1" : "+1");
    setCellBlocks(*cell, post, indexPath.row);
    return cell;
}

void ZQTopicDetailsDataSource::setCellBlocks(TopicDetailTableViewCell& cell,
                                             const std::shared_ptr<ZQNoteInfo>& post, int row) {
    // The cell keeps the closure, so a strong pointer to the cell inside it would form a cycle and
    // the cell would never be freed.
    std::weak_ptr<TopicDetailTableViewCell> weakCell =
        std::static_pointer_cast<TopicDetailTableViewCell>(cell.shared_from_this());
    // Done for each row shown, as a reused button must follow the pending toggle of its new post,
    // not that of the post it showed before.
    PendingWriteGate::bind(*cell.supportBtn, supportOf(post->postId));
    cell.didPressSuppprtBtn(kit::weakly(this, [weakCell, post](ZQTopicDetailsDataSource& source) {
        if (auto shown = weakCell.lock()) {
            source.supportTapped(*shown, *post);
        }
    }));
    cell.didPressCommentBlock(kit::weakly(this, [row](ZQTopicDetailsDataSource& source) {
        if (source.commentBlock) {
            source.commentBlock(row);
        }
    }));
    cell.didPressHead(
        kit::weakly(this, [post](ZQTopicDetailsDataSource& source) { source.openPerson(post->userId); }));
}

void ZQTopicDetailsDataSource::supportTapped(TopicDetailTableViewCell& cell, const ZQNoteInfo& post) {
    // The label floats at once, without waiting for the server's answer.
    cell.floatSupportLabel();
    requestSupport(post);
}

void ZQTopicDetailsDataSource::requestSupport(const ZQNoteInfo& post) {
    support_.toggle(post, userInfo ? userInfo->userId : kit::Value());
}

void ZQTopicDetailsDataSource::showPhotos(const ZQNoteInfo& post, int index) const {
    if (auto screen = controller.lock()) {
        ZQNotePhotos::present(*screen, post.pics, index);
    }
}

void ZQTopicDetailsDataSource::openPerson(const kit::Value& userId) {
    if (auto screen = controller.lock()) {
        personOpener_.open(*screen, screen->showLoad, userId, personSegue);
    }
}
