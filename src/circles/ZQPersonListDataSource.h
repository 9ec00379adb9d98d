#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/SocRowReply.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/TableView.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "ui/PersonRowsDataSource.h"

// What the member and applicant lists of a circle share: person rows, and a swipe on a row that
// asks, in an action sheet, whether to act on that person. Each command names one person of the
// circle: while one is in flight, that person's row can be neither swiped nor accepted, on any
// list showing them. One command of a row is remembered at a time, with the person it was for.
class ZQPersonListDataSource : public PersonRowsDataSource,
                               public kit::ActionSheetDelegate,
                               public std::enable_shared_from_this<ZQPersonListDataSource> {
  public:
    bool canEditRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) final;
    void commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle,
                            kit::IndexPath indexPath) override;
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQUrlRequest<SocRowReply>> deleRequest;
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

    // Whether the user may act on the row's person at all.
    virtual bool mayActOn(kit::IndexPath indexPath) const = 0;
    // The sheet's destructive button was chosen for this person.
    virtual void sheetConfirmed(const kit::Value& userId) = 0;

    // What a command on that person of the circle writes.
    std::string personWritten(const kit::Value& userId) const;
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
