#include "circles/ZQMemberListDataSource.h"

#include "net/XmlCommand.h"

bool ZQMemberListDataSource::canEditRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    // Only the owner removes, and never the first row.
    return guildInfo && userInfo && !guildInfo->regUserId.isNil() &&
           guildInfo->regUserId == userInfo->userId && indexPath.row != 0;
}

void ZQMemberListDataSource::requestDeleMember(const kit::Value& userId) {
    sendRowCommand(XmlCommand("outSoc").field("socId", guildSocId()).field("userId", userId).text(),
                   SocRowReply::Place::underRs, "outSoc", userId, {"剔除成功", "剔除失败"},
                   [this](bool, std::int64_t row) { report(row); });
}

void ZQMemberListDataSource::report(std::int64_t code) const {
    if (DeleBlock block = deleBlock) {
        block(code);
    }
}
