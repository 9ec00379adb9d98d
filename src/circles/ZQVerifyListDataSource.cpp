#include "circles/ZQVerifyListDataSource.h"

#include "kit/foundation/Weakly.h"
#include "net/XmlCommand.h"

void ZQVerifyListDataSource::finishCell(ZQMemberTableViewCell& cell, kit::IndexPath indexPath) {
    cell.acceptBtn->hidden = false;
    cell.didPressAcceptBtn(kit::weakly(this, [indexPath](ZQVerifyListDataSource& source) {
        source.indexTag = indexPath.row;
        if (Item item = source.itemAtIndexPath(indexPath)) {
            source.requestAcceptMember(item->userId);
        }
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
    // The acceptance's rt stands directly under rs.
    sendRowCommand(applicantCommand("agreeSocUser", userId), std::nullopt, "agreeSocUser",
                   {"审核通过", "审核失败"}, [this](bool succeeded) { report(succeeded); });
}

void ZQVerifyListDataSource::requstRefuseMember(const kit::Value& userId) {
    // The refusal's rt stands inside soc.
    sendRowCommand(applicantCommand("deleteSocUser", userId), "soc", "outSoc", {"拒绝成功", "拒绝失败"},
                   [this](bool succeeded) { report(succeeded); });
}

void ZQVerifyListDataSource::report(bool succeeded) const {
    if (AcceptBlock block = acceptBlock) {
        block(succeeded ? handledCode : failedCode, indexTag);
    }
}
