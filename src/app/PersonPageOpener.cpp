/*
 * Fetches one person's record and hands it to the caller's block, unless the id is the current
 * user's own, in which case nothing is sent. True means only that a fetch was started: the block
 * runs later, and not at all when the record is missing or its rt is not usable.
 */
#include "app/PersonPageOpener.h"

#include "account/AccountResult.h"
#include "net/UrlInfomation.h"

bool PersonPageOpener::open(const kit::Value& personId, const UserInfo* currentUser,
                            const std::shared_ptr<ZQShowMessage>& showLoad, Open open) {
    if (currentUser && personId == currentUser->userId) {
        return false;
    }
    // Its answer opens wherever the user is by then, as the callers' blocks decide.
    const ReplyContext context = ReplyContext::forCurrentUser();
    auto fetch = UrlInfomation::initWithPersonId(context);
    fetch->requestPersonInformation(personId.text(), context);
    if (showLoad) {
        showLoad->setLoadState(false);
    }
    // The cover is held weakly, so a reply that comes after it is gone skips it but can still open
    // the page.
    fetch->netWorkGetInfomation([weakLoad = std::weak_ptr<ZQShowMessage>(showLoad), open = std::move(open)](
                                    const std::shared_ptr<ZQAllInformationInfo>& record) {
        if (auto shown = weakLoad.lock()) {
            shown->setLoadState(true);
        }
        if (record && AccountResult::isUsableHomeRecord(record->rt)) {
            open(record);
        }
    });
    return true;
}
