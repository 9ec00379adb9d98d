#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "posts/DropMenuDataSource.h"
#include "posts/DropMenuDelegate.h"
#include "posts/DropMenuListView.h"
#include "posts/NotePageRoad.h"
#include "posts/NotePageScreen.h"
#include "posts/PostReplyWriter.h"
#include "posts/PostReport.h"
#include "posts/PostSharing.h"
#include "posts/ZQInPutView.h"
#include "posts/ZQNoteDataSource.h"
#include "posts/ZQNoteInfo.h"
#include "records/UserInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// One post with its supporters and replies (pages of 12, in the server's order or reversed,
// all or the author's only). The post list hands over its own record and a block that hears
// what changed: 0 support, 1 reply added, 2 reply deleted, 3 post deleted. A reply deleted from
// any screen leaves it, and it closes itself once its post is deleted.
class TopicNoteReplyViewController : public kit::ViewController,
                                     public kit::TableViewDelegate,
                                     public DropMenuDataSource,
                                     public DropMenuDelegate,
                                     public kit::AlertViewDelegate,
                                     public NotePageScreen {
  public:
    using NoteList = std::vector<std::shared_ptr<ZQNoteInfo>>;

    static constexpr const char* storyboardIdentifier = "TopicNoteReplyViewController";
    static constexpr const char* floorSegue = "TopicPushToFloor";
    static constexpr const char* personSegue = "replyPushToPersonDetails";
    static constexpr const char* supportSegue = "replyPushToSupport";
    static constexpr const char* qqShareNotification = "notificationQQShareSuccess";

    enum ListCode : std::int64_t { supportChanged = 0, replyAdded = 1, replyDeleted = 2, postDeleted = 3 };

    ~TopicNoteReplyViewController() override;
    std::string className() const override { return "TopicNoteReplyViewController"; }

    std::shared_ptr<ZQNoteInfo> passInfo;
    void didDelePostSuccess(std::function<void(std::int64_t)> block);
    const std::function<void(std::int64_t)>& postListBlock() const {
        return topicNoteReplyViewControllerBlock;
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A post screen that goes keeps its failed replies for the next screen of its post.
    void didMoveToParentViewController(kit::ViewController* parent) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;
    void doBackBtn();
    void doHostBtn();

    void requestReplyList(const kit::Value& key);
    void requestSupportList();
    void requestInformRequest();
    void requestShare();
    // Removes the deleted reply with that id, if it is listed.
    void deleteComment(const kit::Value& commentId);
    // A support of this post the server took, from whichever screen.
    void dealWithSupportData(bool supported);
    // A floor's answer added (1) or deleted (2) under the reply with that id.
    void dealWithCommentData(int code, const kit::Value& commentId);
    // The reply bar, written by `replyWriter`: its text view takes the keyboard, or the bar goes
    // back down.
    void textViewResign();
    void tapbackView();
    // Slides the picture panel under the bar out of sight, or up with the bar above it.
    void emojiScrollAminition(bool hidden);
    // Checks the reply being written, uploads its pictures, then sends it.
    void sendMessage();

    // The table.
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void willDisplayCell(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    // The drop-down menu.
    int numberOfSections() override { return 1; }
    int numberOfRowsInSection(int section) override;
    std::string titleInSection(int section, int index) override;
    int defaultShowSection(int) override { return 0; }
    void chooseAtSection(int section, int index) override;

    // The report question.
    void clickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    std::shared_ptr<ZQNoteInfo> noteInfo;
    NoteList noteArray;
    NoteList supportArray;
    std::int64_t pageSize = 1;
    int functionFlag = 0;
    bool hostBool = false;
    std::shared_ptr<UserInfo> userInfo;
    std::vector<std::string> menuArray;
    std::shared_ptr<ZQUrlRequest<ZQNoteInfo>> replyRequest;
    std::shared_ptr<ZQUrlRequest<ZQNoteInfo>> supportRequest;
    PostReport report;
    std::shared_ptr<PostSharing> sharing;
    std::shared_ptr<ZQNoteDataSource> noteDataSource;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<ZQTugPullDownAndUp> pullDownUp;

    // Views, owned by the screen's view.
    std::shared_ptr<kit::TableView> tableView;
    kit::Button* backBtn = nullptr;
    kit::Button* hostBtn = nullptr;
    kit::Button* moreBtn = nullptr;
    ZQInPutView* inputView = nullptr;
    DropMenuListView* dropMenu = nullptr;
    kit::View* picturePanel = nullptr;
    std::shared_ptr<PostReplyWriter> replyWriter;

  private:
    void listenToNews();
    bool showsPost(const kit::Value& postId) const;
    void makeDataSource();
    void makeTable();
    void creatButtomView();
    void replySent();
    void makePaging();
    void makeMenu();
    ZQShowMessage& pageOverlay() override { return *showLoad; }
    void notePageNotTaken() override;
    void notePageTaken() override;
    void handleDelete(int flag, const std::optional<kit::Value>& commentId);
    NoteList::iterator replyWithId(const kit::Value& commentId);
    void reloadTable();
    void tellPostList(std::int64_t code) const;

    std::function<void(std::int64_t)> topicNoteReplyViewControllerBlock;
    // Reply pages: a page asked under an older order or filter is not shown. The post stays above them.
    NotePageRoad replyPages_{*this, noteArray, pageSize, {1, 1}};
    // Supporter lists: only the newest is shown, and none asked before an accepted support toggle,
    // which would bring back the supporters from before it.
    RequestLane supporterLists_;
};
