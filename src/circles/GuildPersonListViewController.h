#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/GuildInfoReceiver.h"
#include "circles/ZQPersonListDataSource.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "records/ZQPersonInfo.h"
#include "ui/PersonPageOpener.h"
#include "ui/PullDownTableDelegate.h"
#include "ui/ZQShowMessage.h"

// What the member list and the join-request list of a circle share: opened with the circle's
// record, a table of person rows 60 points high fetched by one list command and fetched again by
// pulling the table down (also after a list that failed), the loading and no-content overlay, and
// a tap on another person's row that opens that person's page.
class GuildPersonListViewController : public kit::ViewController,
                                      public PullDownTableDelegate,
                                      public GuildInfoReceiver {
  public:
    using PersonList = std::vector<std::shared_ptr<ZQPersonInfo>>;

    static constexpr double rowHeight = 60;

    // Required before the screen loads.
    void setPassInfo(std::shared_ptr<ZQGuildInfo> info) override { passInfo = std::move(info); }

    void loadView() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;
    void doBackBtn();

    double heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) override { return rowHeight; }
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    // Takes a list reply (nil after a failure): a first item with rt 1 keeps the rows shown and
    // shows "系统忙" with the no-content picture; anything else becomes the rows.
    void dealWithRequestMemberList(const std::optional<PersonList>& list);

    kit::TableView* tableView = nullptr;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQGuildInfo> passInfo;

  protected:
    explicit GuildPersonListViewController(const char* personSegue) : personSegue_(personSegue) {}

    // Loading: the current user, the data source on the table with the shared cell nib, the
    // overlay, and the pull-down, which asks for the list at once.
    void setUpList(const std::shared_ptr<ZQPersonListDataSource>& source);
    // Sends the list command (through sendListCommand).
    virtual void requestList() = 0;
    // Sends the list command with reply element "soc", its connect id being its opType.
    std::shared_ptr<ZQUrlRequest<ZQPersonInfo>> sendListCommand(const std::string& command,
                                                                const std::string& opType);
    // Drops a handled row, when the list still has it, and shows the rest.
    void removeRow(std::int64_t row);

    kit::Value socId() const { return passInfo ? passInfo->socId : kit::Value(); }
    std::shared_ptr<kit::TableView> sharedTable() const;

    PersonList rows_;

  private:
    const char* personSegue_;
    std::weak_ptr<ZQPersonListDataSource> dataSource_;
    // The list's requests: an older list coming after a newer one is not shown.
    RequestLane lists_;
    // Person pages: only the newest tap's record opens one, and only while this list is shown.
    PersonPageOpener personOpener_;
};
