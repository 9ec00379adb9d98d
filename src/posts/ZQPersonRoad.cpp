#include "posts/ZQPersonRoad.h"

#include "kit/foundation/Weakly.h"
#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"

void ZQPersonRoad::open(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                        const std::string& userId, const std::string& segueIdentifier) {
    auto infomation = UrlInfomation::initWithPersonId();
    infomation->requestPersonInformation(userId);
    showLoad->setLoadState(false);
    infomation->netWorkGetInfomation(kit::weakly(
        screen.shared_from_this(),
        [showLoad, segueIdentifier](kit::ViewController& opener,
                                    const std::shared_ptr<ZQAllInformationInfo>& info) {
            showLoad->setLoadState(true);
            if (info && ReplyCode::of(info->rt) != 1 && ReplyCode::of(info->rt) != ReplyCode::missing) {
                opener.performSegueWithIdentifier(segueIdentifier, info);
            }
        }));
}
