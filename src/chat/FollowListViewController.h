#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/PersonPageLink.h"
#include "chat/ZQFansInfo.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/PassIdReceiver.h"
#include "ui/RefreshTableView.h"
#include "ui/RefreshTableViewDelegate.h"
#include "ui/ZQShowMessage.h"

// What the fans list and the follows list share: made in code, told whose list to show by
// setPassId before they are pushed, asking for the first rows when their view loads and for the
// rows after those received each time the load-more footer is pulled; a page that failed or was
// refused is asked again. Each row has a follow toggle; a tap on another person's row opens that
// person's page through the circles hub.
class FollowListViewController : public kit::ViewController,
                                 public UseUrlConnectDelegate,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate,
                                 public RefreshTableViewDelegate,
                                 public PassIdReceiver {
  public:
    struct ListKind {
        const char* className;
        const char* tableName;
        const char* opType;
        int size;
        const char* replyElement;
        const char* connectId;
        // The follow button of the current user's own row.
        bool hidesOwnFollowButton;
    };

    static constexpr double rowHeight = 66;

    explicit FollowListViewController(const ListKind& kind) : kind_(kind) {}

    std::string className() const override { return kind_.className; }

    void setPassId(std::string passId) override { passId_ = std::move(passId); }
    const std::string& passId() const { return passId_; }

    void loadView() override;
    void viewDidLoad() override;

    void doBackBtn();

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(rows_.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) override { return rowHeight; }
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    void refreshTableDidTriggerRefresh(int direction) override;
    bool refreshTableDataSourceIsLoading() override { return loading_; }
    double refreshTableDataSourceLastUpdated() override;

    // The position of the first row of the page last asked for.
    std::int64_t rowOffset() const { return rowOffset_; }
    const std::vector<std::shared_ptr<ZQFansInfo>>& rows() const { return rows_; }
    // A load-more is under way: the next list reply is appended.
    bool pageBool() const { return pageBool_; }
    const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
    const std::shared_ptr<ZQShowMessage>& showLoad() const { return showLoad_; }
    kit::TableView* table() const { return table_; }

  protected:
    virtual std::int64_t initialRowOffset() const { return 0; }

  private:
    void requestList();
    void takeRows(const kit::Value& list);
    // The page did not come: the next pull asks for it again.
    void pageMissed(const char* toast);
    void endLoading();
    // Puts the load-more footer just below the rows, making it on first use; after every answer.
    void placeFooter();
    bool isCurrentUser(const kit::Value& userId) const;
    void toggleFollow(const std::shared_ptr<ZQFansInfo>& row);
    void followChanged(const std::string& personId, bool following);
    void followAnswered(const std::shared_ptr<ZQFansInfo>& row, bool follow,
                        const std::shared_ptr<ZQRtInfo>& result);

    ListKind kind_;
    std::string passId_;
    std::int64_t rowOffset_ = 0;
    // Where the next page starts: just after the rows received.
    std::int64_t nextRowOffset_ = 0;
    bool pageBool_ = false;
    bool loading_ = false;
    std::vector<std::shared_ptr<ZQFansInfo>> rows_;
    std::shared_ptr<UserInfo> userInfo_;
    std::shared_ptr<ZQShowMessage> showLoad_;
    std::shared_ptr<UseUrlConnect> listConnect_;
    RequestLane listLane_;
    PersonPageLink personLink_;
    std::shared_ptr<RefreshTableView> footerView_;
    kit::TableView* table_ = nullptr;
};
