/*
 * Shows a circle's members on the shared person list. The data source hands each record to its
 * cell, findSocUsersBySocId fetches the rows, and a removal the data source reports ends in
 * removeRow.
 */
#include "circles/GuildMemberViewController.h"

#include "kit/foundation/Weakly.h"
#include "net/XmlCommand.h"

void GuildMemberViewController::viewDidLoad() {
    memberDataSource = ZQMemberListDataSource::initWithCellIdentifier(
        ZQMemberTableViewCell::nibName,
        [](const ZQPersonInfo& item, ZQMemberTableViewCell& cell) { cell.configureForCell(item); });
    setUpList(memberDataSource);
    memberDataSource->didPressDeleMember(
        kit::weakly(this, [](GuildMemberViewController& screen, std::int64_t code) {
            // The removal shows no overlay: only a removal done takes its row away.
            if (code >= 0) {
                // A code of 0 or more is the index of the row; a negative one leaves the list as
                // it is.
                screen.removeRow(code);
            }
        }));
}

void GuildMemberViewController::requestList() {
    memberRequest.reset();
    memberRequest = sendListCommand(XmlCommand("findSocUsersBySocId").field("socId", socId()).text(),
                                    "findSocUsersBySocId");
}
