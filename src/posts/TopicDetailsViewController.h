#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/ZQUrlRequest.h"
#include "posts/NotePageRoad.h"
#include "posts/NotePageScreen.h"
#include "posts/ZQNoteInfo.h"
#include "posts/ZQTopicDetailsDataSource.h"
#include "records/UserInfo.h"
#include "ui/SocIdReceiver.h"
#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// The posts of one circle, twelve at a time: keyset pages by post id, a pull-down reloads from
// the first page and a pull-up appends the next. A row opens the post screen with the list's own
// record, so what changes there shows here on the next redraw; a post deleted from any screen
// leaves it. Main thread only.
class TopicDetailsViewController : public kit::ViewController,
                                   public kit::TableViewDelegate,
                                   public SocIdReceiver,
                                   public NotePageScreen {
  public:
    static constexpr const char* storyboardIdentifier = "TopicDetailsViewController";
    static constexpr const char* composerSegue = "topicPushTotopicNote";
    static constexpr const char* postSegue = "topicPushTotopicReply";
    static constexpr const char* personSegue = "notePushToPersonDetails";
    static constexpr const char* detailsSegue = "TopicPushTotopicDetails";
    static constexpr const char* pageConnectId = "getPostByTopicId";

    std::string className() const override { return "TopicDetailsViewController"; }

    void setPassSocId(const kit::Value& socId) override { passSocId = socId; }

    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doBackBtn();
    void doDataBtn();
    void doIssueBtn();
    // Asks for the page after the post with that id ("0": the first page).
    void requestNote(const std::string& key);
    // The post screen's report on the post with that id: 0 changed, 1 reply added, 2 reply
    // deleted, 3 post deleted.
    void dealWithNoteReplyData(std::int64_t code, const kit::Value& postId);

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void willDisplayCell(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    kit::Value passSocId;
    std::vector<std::shared_ptr<ZQNoteInfo>> topicArray;
    std::int64_t pageSize = 1;
    std::int64_t functionFlag = 0;
    std::shared_ptr<ZQUrlRequest<ZQNoteInfo>> noteRequest;
    std::shared_ptr<ZQTopicDetailsDataSource> detailDataSource;
    std::shared_ptr<ZQTugPullDownAndUp> pullDownUp;
    std::shared_ptr<ZQTugPullDownAndUp> pullDownUp2;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<UserInfo> userInfo;
    kit::Rect upRect;
    double contentOffset = 0;

    // Views, owned by the screen's view.
    kit::TableView* totalTable = nullptr;
    kit::TableView* hotTable = nullptr;
    kit::ScrollView* topicScroll = nullptr;
    kit::Button* issueBtn = nullptr;

  private:
    // Pages of posts: only the newest page asked is shown, and a first page replaces every row.
    NotePageRoad notePages_{*this, topicArray, pageSize, {0, 1}};
    // The key of the page asked and not yet answered: a support accepted meanwhile asks for it
    // again, since the page may show the post as it was before.
    std::optional<std::string> pageInFlight_;
    void buildScene();
    void setUpDataSource();
    void addHotTable();
    void pullEvent(int code);
    ZQShowMessage& pageOverlay() override { return *showLoad; }
    void notePageSettled() override;
    void notePageNotTaken() override;
    void notePageTaken() override;
    void supportTaken(const kit::Value& postId, bool supported);
    void openPost(std::int64_t row);
    void moveCommentCount(const kit::Value& postId, std::int64_t delta);
    void postDeleted(const kit::Value& postId);
    // By the id's text: news of a post names it by its text.
    std::vector<std::shared_ptr<ZQNoteInfo>>::iterator postWithId(const kit::Value& postId);
    void slideIssueButton(double offset);
    std::shared_ptr<ZQTugPullDownAndUp> refreshWrapperOf(const kit::ScrollView& scrollView) const;
    bool holdsRow(std::int64_t row) const;
    void askAgainForPageInFlight();
};
