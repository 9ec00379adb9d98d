#include "posts/ZQPersonRoad.h"

#include "kit/foundation/Log.h"
#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"

void ZQPersonRoad::open(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                        const std::string& userId, const std::string& segueIdentifier) {
    auto infomation = UrlInfomation::initWithPersonId();
    infomation->requestPersonInformation(userId);
    showLoad->setLoadState(false);
    infomation->netWorkGetInfomation(
        [weakScreen = screen.weak_from_this(), showLoad, segueIdentifier,
         context = opens_.next()](const std::shared_ptr<ZQAllInformationInfo>& info) {
            auto opener = weakScreen.lock();
            if (!opener || !context.holdsFor(UrlInfomation::connectId)) {
                return;
            }
            showLoad->setLoadState(true);
            if (!opener->isAppeared()) {
                kit::Log::line("person page: the screen that asked is no longer shown, nothing opens");
                return;
            }
            if (info && ReplyCode::of(info->rt) != 1 && ReplyCode::of(info->rt) != ReplyCode::missing) {
                opener->performSegueWithIdentifier(segueIdentifier, info);
            }
        });
}
