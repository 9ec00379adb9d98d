#include "posts/ZQPersonRoad.h"

#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"

void ZQPersonRoad::open(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                        const std::string& userId, const std::string& segueIdentifier) {
    auto infomation = UrlInfomation::initWithPersonId();
    infomation->requestPersonInformation(userId);
    showLoad->setLoadState(false);
    infomation->netWorkGetInfomation(
        [weakScreen = screen.weak_from_this(), showLoad, segueIdentifier,
         context = opens_.next(screen)](const std::shared_ptr<ZQAllInformationInfo>& info) {
            auto opener = weakScreen.lock();
            if (!opener || !context.holdsFor(UrlInfomation::connectId)) {
                return;
            }
            showLoad->setLoadState(true);
            if (OpeningLane::opens(*opener, UrlInfomation::connectId) && info &&
                ReplyCode::of(info->rt) != 1 && ReplyCode::of(info->rt) != ReplyCode::missing) {
                opener->performSegueWithIdentifier(segueIdentifier, info);
            }
        });
}
