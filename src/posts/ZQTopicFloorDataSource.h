#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/ActionSheet.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/TableView.h"
#include "net/ZQUrlRequest.h"
#include "posts/PostReport.h"
#include "posts/TopicReplyTableViewCell.h"
#include "posts/ZQNoteInfo.h"
#include "records/UserInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/PersonPageOpener.h"

class TopicFloorViewController;

// The reply floor's rows: the head reply (row 0) and its answers. It deletes the user's own
// answers and reports those of others, and opens persons and pictures through its controller.
class ZQTopicFloorDataSource : public kit::TableViewDataSource,
                               public kit::AlertViewDelegate,
                               public kit::ActionSheetDelegate,
                               public std::enable_shared_from_this<ZQTopicFloorDataSource> {
  public:
    using NoteList = std::vector<std::shared_ptr<ZQNoteInfo>>;
    using ConfigureCellBlock =
        std::function<void(const std::shared_ptr<ZQNoteInfo>& item, TopicReplyTableViewCell& cell)>;
    // 1 a delete done, 2 failed (the floor's overlay covers it while it is out); the deleted answer is
    // told to every floor (RecordNews).
    using DeleCommentBlock = std::function<void(int code)>;

    static constexpr const char* connectId = "delPostComment";
    static constexpr double headTopWidth = 10;

    static std::shared_ptr<ZQTopicFloorDataSource> initWithCellIdentifier(std::string identifier,
                                                                          ConfigureCellBlock block);

    // The height of a cell built and configured for the row.
    double configuredCellHeight(int row);

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    void clickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    // Not owning: the floor screen holds this data source.
    TopicFloorViewController* controller = nullptr;
    NoteList items;
    std::string cellIdentifier;
    ConfigureCellBlock configureCellBlock;
    DeleCommentBlock deleCommentBlock;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> deleRequest;
    PostReport replyReport;
    std::shared_ptr<UserInfo> userInfo;
    // The answer whose delete or report is being asked.
    kit::Value chosenCommentId;

  private:
    bool isOwn(const ZQNoteInfo& note) const;
    void configure(TopicReplyTableViewCell& cell, int row);
    void functionPressed(int row);
    void requestDelete();
    void requestReport();
    void report(int code) const;

    PersonPageOpener personOpener_;
};
