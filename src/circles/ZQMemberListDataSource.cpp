/*
 * Decides who may remove a member and sends the removal through the base class's single request
 * slot, handing the answer to the screen's block as a row number.
 */
#include "circles/ZQMemberListDataSource.h"

#include "kit/foundation/Weakly.h"
#include "net/XmlCommand.h"

bool ZQMemberListDataSource::mayActOn(kit::IndexPath indexPath) const {
    // Only the owner removes, and never the first row.
    return guildInfo && userInfo && !guildInfo->regUserId.isNil() &&
           guildInfo->regUserId == userInfo->userId && indexPath.row != 0;
}

void ZQMemberListDataSource::requestDeleMember(const kit::Value& userId) {
    sendRowCommand(XmlCommand("outSoc").field("socId", guildSocId()).field("userId", userId).text(),
                   SocRowReply::Place::underRs, "outSoc", userId, {"剔除成功", "剔除失败"},
                   kit::weakly(this, [](ZQMemberListDataSource& source, bool, std::int64_t row) {
                       // The success flag can be dropped, since a failure arrives as row -1.
                       source.report(row);
                   }));
}

void ZQMemberListDataSource::report(std::int64_t code) const {
    // Runs a copy, so the block may replace deleBlock without destroying itself midway.
    if (DeleBlock block = deleBlock) {
        block(code);
    }
}
