#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/ActionSheet.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/TableView.h"
#include "net/ZQUrlRequest.h"
#include "posts/EditTableViewCell.h"
#include "posts/PostReport.h"
#include "posts/PostSupport.h"
#include "posts/TopicReplyTableViewCell.h"
#include "posts/ZQNoteInfo.h"
#include "records/UserInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/PersonPageOpener.h"

class TopicNoteReplyViewController;

// The post screen's rows: the post (row 0), the supporters strip (row 1) and the replies
// (row r is reply r - 1 of `items`). It carries out what starts in a row (support, deleting the
// own post or reply, reporting someone else's, persons, pictures, floors) and tells the screen
// through its block and its `controller`; a support or a deletion taken is told to every screen
// showing the post or the reply (RecordNews).
class ZQNoteDataSource : public kit::TableViewDataSource,
                         public kit::CollectionViewDataSource,
                         public kit::CollectionViewDelegate,
                         public kit::AlertViewDelegate,
                         public kit::ActionSheetDelegate,
                         public std::enable_shared_from_this<ZQNoteDataSource> {
  public:
    using NoteList = std::vector<std::shared_ptr<ZQNoteInfo>>;
    // (item, reply cell or null, post cell or null, row)
    using ConfigureCellBlock =
        std::function<void(const std::shared_ptr<ZQNoteInfo>& item, TopicReplyTableViewCell* replyCell,
                           EditTableViewCell* postCell, int row)>;
    // (flag, reply): 0 a delete done, 1 it failed (the screen's overlay covers it while it is out);
    // the reply deleted by its `commentId`, none when it was the post.
    using DeleBlock = std::function<void(int flag, const std::optional<kit::Value>& commentId)>;

    static constexpr const char* supportCellIdentifier = "NoteSupportTableViewCell";
    static constexpr const char* supportSlotIdentifier = "supportCell";
    static constexpr const char* delePostConnectId = "delPost";
    static constexpr const char* deleCommentConnectId = "delPostComment";
    static constexpr int delePostAlertTag = 10000;
    static constexpr int deleReplyAlertTag = 10001;

    static std::shared_ptr<ZQNoteDataSource> setZQNoteDataSourceProperty(std::string replyIdentifier,
                                                                         std::string postIdentifier,
                                                                         ConfigureCellBlock block);

    void setCellItems(NoteList list) { items = std::move(list); }
    void setcellSupportItems(NoteList list) { supportArray = std::move(list); }
    std::shared_ptr<ZQNoteInfo> itemAtIndexPath(kit::IndexPath indexPath) const;
    void didPressDeleNote(DeleBlock block) { deleBlock = std::move(block); }

    // The height of a cell built and configured for the row (post and reply rows).
    double configuredCellHeight(int row);

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;

    // The supporters strip.
    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    kit::Size sizeForItemAtIndexPath(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    kit::EdgeInsets insetForSectionAtIndex(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collection,
                                                                    kit::IndexPath indexPath) override;
    void didSelectItemAtIndexPath(kit::CollectionView& collection, kit::IndexPath indexPath) override;

    // Row actions.
    void requestSupport(const std::shared_ptr<ZQNoteInfo>& post);
    void remindAlerView();
    void requestDelePost(const kit::Value& postId);
    void remindAlerView2();
    void requestDeleReply();
    void informerComment();
    void requestInformRequest();
    void clickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    NoteList items;
    NoteList supportArray;
    std::string cellIdentifier1;
    std::string cellIdentifier2;
    ConfigureCellBlock configureCellBlock;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> deleRequest;
    PostReport replyReport;
    DeleBlock deleBlock;
    // The reply whose delete or report is being asked.
    kit::Value commentId;
    // The screen that owns this data source.
    TopicNoteReplyViewController* controller = nullptr;

  private:
    std::shared_ptr<kit::TableViewCell> postCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> supportCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> replyCell(kit::TableView& table, int row);
    void playSupportAnimation(EditTableViewCell& cell);
    bool isOwn(const ZQNoteInfo& note) const;
    int slotCount() const;
    // The slot showing "more" for the supporters held, or -1.
    int moreSlot() const;
    // `deleted` is the post's id, or the reply's when `deletedReply` names it.
    void sendDelete(const std::string& command, const char* connectId,
                    const std::optional<kit::Value>& deletedReply, const kit::Value& deleted,
                    const std::string& written);
    void openPerson(const kit::Value& userId);

    PersonPageOpener personOpener_;
    PostSupport support_;
};
