#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQPersonInfo.h"
#include "ui/PersonPageOpener.h"
#include "ui/PersonRowsDataSource.h"
#include "ui/PullDownTableDelegate.h"
#include "ui/ZQShowMessage.h"

// The people who support one post, loaded when the screen loads and at each pull down; a tap on
// someone else opens that person's page. Main thread only.
class TopicSupportViewController : public kit::ViewController, public PullDownTableDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "TopicSupportViewController";
    static constexpr const char* personSegue = "supportPushToPersonDetails";
    static constexpr const char* listConnectId = "getPostSupportUser2";
    static constexpr double rowHeight = 60;

    std::string className() const override { return "TopicSupportViewController"; }

    // The post whose supporters are listed; set before the view loads.
    void setPassPostId(const kit::Value& postId) { passPostId = postId; }

    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doBackBtn();

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    kit::Value passPostId;
    std::vector<std::shared_ptr<ZQPersonInfo>> supportArray;
    std::shared_ptr<PersonRowsDataSource> supportDataSource;
    std::shared_ptr<ZQUrlRequest<ZQPersonInfo>> supportRequest;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<UserInfo> userInfo;

    // Views, owned by the screen's view.
    kit::TableView* tableView = nullptr;

  private:
    void requestSupportList();
    void listAnswered(const ZQError& error,
                      const std::optional<ZQUrlRequest<ZQPersonInfo>::RecordList>& list);
    void showSupporters(std::vector<std::shared_ptr<ZQPersonInfo>> supporters);

    PersonPageOpener personOpener_;
    // The list's requests: an older list coming after a newer one is not shown.
    RequestLane lists_;
};
