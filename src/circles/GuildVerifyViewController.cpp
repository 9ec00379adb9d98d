/*
 * Gives the shared person list its applicant rows and its request: viewDidLoad installs the data
 * source, requestList asks for the circle's new applicants on behalf of the loaded user, and a
 * handled answer removes its row without fetching the list again.
 */
#include "circles/GuildVerifyViewController.h"

#include "kit/foundation/Weakly.h"
#include "net/XmlCommand.h"

void GuildVerifyViewController::viewDidLoad() {
    verifyData = ZQVerifyListDataSource::initWithCellIdentifier(
        ZQMemberTableViewCell::nibName,
        [](const ZQPersonInfo& item, ZQMemberTableViewCell& cell) { cell.configureForCell(item); });
    setUpList(verifyData);
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    verifyData->didPressAcceptMember(
        kit::weakly(this, [](GuildVerifyViewController& screen, std::int64_t code, std::int64_t row) {
            // The answer shows no overlay: only a handled request takes its row away.
            if (code == ZQVerifyListDataSource::handledCode) {
                screen.removeRow(row);
            }
        }));
}

void GuildVerifyViewController::requestList() {
    // Lets go of the previous request before the next is sent; assignment alone would do so only
    // after sendListCommand returned.
    verifyRequest.reset();
    verifyRequest = sendListCommand(XmlCommand("findNewSocUsers")
                                        .field("socId", socId())
                                        .field("operatorUserId", userInfo ? userInfo->userId : kit::Value())
                                        .text(),
                                    "findNewSocUsers");
}
