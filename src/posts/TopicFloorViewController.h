#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/ZQUrlRequest.h"
#include "posts/NotePageRoad.h"
#include "posts/NotePageScreen.h"
#include "posts/ZQInPutView.h"
#include "posts/ZQNoteInfo.h"
#include "posts/ZQTopicFloorDataSource.h"
#include "records/UserInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/Draft.h"
#include "ui/UnsentDrafts.h"
#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// One reply of a post (the head) with the answers given to it, in pages of 12 by page number.
// The user answers the head or an answer through the reply bar; the post screen hears 1 for
// each answer added and 2 for each deleted. A deleted answer leaves every floor showing it; the
// floor closes itself once its head or its post is deleted.
class TopicFloorViewController : public kit::ViewController,
                                 public kit::TableViewDelegate,
                                 public NotePageScreen {
  public:
    static constexpr const char* storyboardIdentifier = "TopicFloorViewController";
    static constexpr const char* personSegue = "floorPushToPersonDetails";
    static constexpr const char* cellIdentifier = "TopicReplyTableViewCell";
    static constexpr std::int64_t maxCount = 500;

    std::string className() const override { return "TopicFloorViewController"; }

    void didPressFloorBtn(std::function<void(int)> block) {
        topicFloorViewControllerBlock = std::move(block);
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A floor that goes keeps its failed answers for the next floor of its reply.
    void didMoveToParentViewController(kit::ViewController* parent) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;
    void doBackBtn();

    void requestCommentList();
    void sendAnswer();
    void tapbackView();

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    std::shared_ptr<ZQNoteInfo> passInfo;
    // The post of the head reply, which a reply record does not name.
    kit::Value passPostId;
    std::function<void(int)> topicFloorViewControllerBlock;
    std::vector<std::shared_ptr<ZQNoteInfo>> commentArray;
    // The reply the next answer goes to: the one the bar's draft answers, else the head.
    kit::Value commentId() const;
    std::int64_t pageSize = 1;
    std::shared_ptr<ZQTopicFloorDataSource> floorDataSource;
    std::shared_ptr<ZQTugPullDownAndUp> pullDownUp;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<ZQUrlRequest<ZQNoteInfo>> commentRequest1;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> sendRequest;
    std::shared_ptr<UserInfo> userInfo;

    // Views, owned by the screen's view.
    std::shared_ptr<kit::TableView> tableView;
    kit::Label* titleLab = nullptr;
    ZQInPutView* inputView = nullptr;

  private:
    // Answer pages: only the newest page asked is shown. The head stays above them and is counted.
    NotePageRoad answerPages_{*this, commentArray, pageSize, {1, 0}};
    std::optional<UnsentDrafts> unsentDrafts_;
    void makeInputBar();
    void listenToDeletions();
    void handleDeletion(int code);
    void answerDeleted(const kit::Value& commentId);
    ZQShowMessage& pageOverlay() override { return *showLoad; }
    void notePageNotTaken() override;
    void notePageTaken() override;
    // The server took an answer written here while the floor stands.
    void answerTaken();
    static bool answerRefused(const ZQError& error, const ZQRtInfo* rt);
    kit::Value headCommentId() const;
    kit::Value answerTarget(const std::optional<Draft::Answered>& answered) const;
    // The cover goes, the bar goes down with the keyboard.
    void lowerBar();
    void tellPostScreen(int code) const;
};
