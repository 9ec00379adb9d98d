#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/TableView.h"
#include "posts/PostSupport.h"
#include "posts/TopicDetailTableViewCell.h"
#include "posts/ZQNoteInfo.h"
#include "records/UserInfo.h"
#include "ui/PersonPageOpener.h"

class TopicDetailsViewController;

// The rows of a circle's post list. Besides the cells it owns what a row's controls do: the
// support toggle and its request, the photo browser and the tap on an author's head. It never
// changes a post itself: a support the server accepted is told to every screen showing the post
// (RecordNews).
class ZQTopicDetailsDataSource : public kit::TableViewDataSource,
                                 public std::enable_shared_from_this<ZQTopicDetailsDataSource> {
  public:
    using PostList = std::vector<std::shared_ptr<ZQNoteInfo>>;
    using ConfigureCellBlock = std::function<void(const ZQNoteInfo& post, TopicDetailTableViewCell& cell)>;
    using CommentBlock = std::function<void(std::int64_t row)>;

    static constexpr const char* personSegue = "notePushToPersonDetails";

    void setZQTopicDetailsDataSourceProperty(std::string cellIdentifier, const std::string& editIdentifier,
                                             ConfigureCellBlock block);
    void setCellItems(PostList posts) { items = std::move(posts); }
    void setController(const std::shared_ptr<TopicDetailsViewController>& screen) { controller = screen; }
    void didPressDeatilsCommentCell(CommentBlock block) { commentBlock = std::move(block); }

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;

    // Sends the toggle of the post's support: removal when it is supported, else addition. One
    // toggle of a post at a time: the row's button takes no taps until the first is answered.
    void requestSupport(const ZQNoteInfo& post);

    PostList items;
    std::string cellIdentifier1;
    ConfigureCellBlock configureCellBlock;
    std::weak_ptr<TopicDetailsViewController> controller;
    std::shared_ptr<UserInfo> userInfo;
    CommentBlock commentBlock;

  private:
    void setCellBlocks(TopicDetailTableViewCell& cell, const std::shared_ptr<ZQNoteInfo>& post, int row);
    void supportTapped(TopicDetailTableViewCell& cell, const ZQNoteInfo& post);

    void showPhotos(const ZQNoteInfo& post, int index) const;
    void openPerson(const kit::Value& userId);

    PersonPageOpener personOpener_;
    PostSupport support_;
};
