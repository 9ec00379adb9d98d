/*
 * Settles a refused list: a null pull is skipped, showLoad changes only without rows, and the
 * toast always comes.
 */
#include "circles/RefusedListReply.h"
#include "net/UserTexts.h"

void RefusedListReply::keepRows(const std::shared_ptr<ZQTugPullDownAndUp>& pull, ZQShowMessage& showLoad,
                                bool noRows) {
    if (pull) {
        pull->tugReloadingAndRefresh();
    }
    if (noRows) {
        showLoad.setNocontentState(false);
    }
    ZQShowMessage::showMessage(UserTexts::systemBusy);
}
