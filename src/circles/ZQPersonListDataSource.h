#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/SocRowReply.h"
#include "circles/ZQMemberTableViewCell.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/TableView.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "records/ZQPersonInfo.h"

// What the member and applicant lists share: one section of person rows in
// ZQMemberTableViewCell, and a swipe on a row that asks, in an action sheet, whether to act on
// that person. One command of a row is remembered at a time, with the person it was for.
class ZQPersonListDataSource : public kit::TableViewDataSource,
                               public kit::ActionSheetDelegate,
                               public std::enable_shared_from_this<ZQPersonListDataSource> {
  public:
    using Item = std::shared_ptr<ZQPersonInfo>;
    using ConfigureCellBlock = std::function<void(const ZQPersonInfo& item, ZQMemberTableViewCell& cell)>;

    void setCellItems(std::vector<Item> cellItems) { items = std::move(cellItems); }
    // nullptr for a row past the end.
    Item itemAtIndexPath(kit::IndexPath indexPath) const;

    int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(items.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    void commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle,
                            kit::IndexPath indexPath) override;
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    std::vector<Item> items;
    std::string cellIdentifier;
    ConfigureCellBlock configureCellBlock;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQUrlRequest<SocRowReply>> deleRequest;
    std::int64_t indexTag = 0;
    // nullptr in lists that belong to no circle.
    std::shared_ptr<ZQGuildInfo> guildInfo;

  protected:
    // What the result codes of a row command show; any code but 0 and 1, or none, shows "系统忙".
    struct Outcome {
        const char* success;
        const char* failure;
    };
    // The row a handled person had when the reply came; the list may have changed meanwhile.
    static constexpr std::int64_t goneRow = -1;

    ZQPersonListDataSource(std::string identifier, ConfigureCellBlock configure, std::string sheetButton);

    // The sheet's destructive button was chosen for this person.
    virtual void sheetConfirmed(const kit::Value& userId) = 0;
    // A last touch on a freshly configured cell.
    virtual void finishCell(ZQMemberTableViewCell&, kit::IndexPath) {}

    // Sends a command on the person `userId` in the one slot, dropping the previous one (whose
    // reply still comes). On a reply: `done(true, row)` with the person's row at that moment
    // (goneRow when the list no longer has them) then the success toast, or the failure toast
    // then `done(false, goneRow)`; on a connection failure only the toast "网络不给力".
    void sendRowCommand(const std::string& command, SocRowReply::Place rtPlace, std::string connectId,
                        const kit::Value& userId, Outcome outcome,
                        std::function<void(bool succeeded, std::int64_t row)> done);

    kit::Value guildSocId() const { return guildInfo ? guildInfo->socId : kit::Value(); }
    kit::Value operatorUserId() const { return userInfo ? userInfo->userId : kit::Value(); }

  private:
    std::int64_t rowOf(const kit::Value& userId) const;

    std::string sheetButton_;
    // The person swiped while the sheet stands.
    kit::Value swipedUserId_;
};
