/*
 * Lets a circle's applicants in or turns them away. Accepting starts at the button finishCell
 * wires up, refusing at the base class's swipe and sheet. Both go through sendRowCommand and so
 * share its one request slot, and both answers end in report.
 */
#include "circles/ZQVerifyListDataSource.h"

#include "kit/foundation/Weakly.h"
#include "net/XmlCommand.h"
#include "ui/PendingWriteGate.h"

void ZQVerifyListDataSource::finishCell(ZQMemberTableViewCell& cell, kit::IndexPath indexPath) {
    cell.acceptBtn->hidden = false;
    Item item = itemAtIndexPath(indexPath);
    if (!item) {
        return;
    }
    // Uses the key that sendRowCommand passes and the swipe check reads, so a refusal in flight
    // also holds back this button.
    PendingWriteGate::bind(*cell.acceptBtn, personWritten(item->userId));
    // The button accepts the person the cell shows, wherever the rows moved since.
    cell.didPressAcceptBtn(kit::weakly(this, [userId = item->userId](ZQVerifyListDataSource& source) {
        source.requestAcceptMember(userId);
    }));
}

std::string ZQVerifyListDataSource::applicantCommand(const char* opType, const kit::Value& userId) const {
    return XmlCommand(opType)
        .field("socId", guildSocId())
        .field("userId", userId)
        .field("operatorUserId", operatorUserId())
        .text();
}

void ZQVerifyListDataSource::requestAcceptMember(const kit::Value& userId) {
    sendRowCommand(applicantCommand("agreeSocUser", userId), SocRowReply::Place::underRs, "agreeSocUser",
                   userId, {"审核通过", "审核失败"},
                   kit::weakly(this, [](ZQVerifyListDataSource& source, bool succeeded, std::int64_t row) {
                       source.report(succeeded, row);
                   }));
}

void ZQVerifyListDataSource::requstRefuseMember(const kit::Value& userId) {
    // Unlike accepting, the connect id differs from the command's name and the result code is read
    // from insideSoc.
    sendRowCommand(applicantCommand("deleteSocUser", userId), SocRowReply::Place::insideSoc, "outSoc", userId,
                   {"拒绝成功", "拒绝失败"},
                   kit::weakly(this, [](ZQVerifyListDataSource& source, bool succeeded, std::int64_t row) {
                       source.report(succeeded, row);
                   }));
}

void ZQVerifyListDataSource::report(bool succeeded, std::int64_t row) const {
    if (AcceptBlock block = acceptBlock) {
        // A successful refusal gives 1 just as an acceptance does, so the block cannot tell them
        // apart by code; a failure gives 2 with row -1.
        block(succeeded ? handledCode : failedCode, row);
    }
}
