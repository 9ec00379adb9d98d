#include "ui/PersonPageOpener.h"

#include "net/ReplyCode.h"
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
    fetch->netWorkGetInfomation([weakLoad = std::weak_ptr<ZQShowMessage>(showLoad), open = std::move(open)](
                                    const std::shared_ptr<ZQAllInformationInfo>& record) {
        if (auto shown = weakLoad.lock()) {
            shown->setLoadState(true);
        }
        // A missing code reads as the failure 1.
        if (record && ReplyCode::read(record->rt).value_or(1) != 1) {
            open(record);
        }
    });
    return true;
}
