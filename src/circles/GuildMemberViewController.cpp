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
            if (code >= 0) {
                screen.removeRow(code);
            } else {
                screen.showLoad->setLoadState(true);
            }
        }));
    tugLoad = ZQTugPullDownAndUp::initWithView(sharedTable(), view());
    // Nothing loads more members.
    tugLoad->withoutLoadMore();
    tugLoad->createHeaderView();
    tugLoad->tugPullDownAndDown(kit::weakly(this, [](GuildMemberViewController& screen, int code) {
        // The list has no further pages.
        if (code == ZQTugPullDownAndUp::pullDown) {
            screen.requestMemberList();
        }
    }));
}

void GuildMemberViewController::requestMemberList() {
    memberRequest.reset();
    memberRequest = sendListCommand(XmlCommand("findSocUsersBySocId").field("socId", socId()).text(),
                                    "findSocUsersBySocId");
}

void GuildMemberViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (tugLoad && tugLoad->headerRefreshView()) {
        tugLoad->headerRefreshView()->refreshScrollViewDidScroll(scrollView);
    }
}

void GuildMemberViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (tugLoad && tugLoad->headerRefreshView()) {
        tugLoad->headerRefreshView()->refreshScrollViewDidEndDragging(scrollView);
    }
}
