/*
 * Asks for a person's home record and opens the person page from the answer, with the screen's
 * loading overlay held up between request and reply.
 */
#include "posts/ZQPersonRoad.h"

#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"

void ZQPersonRoad::open(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                        const std::string& userId, const std::string& segueIdentifier) {
    const ReplyContext context = opens_.next(screen);
    auto infomation = UrlInfomation::initWithPersonId(context);
    infomation->requestPersonInformation(userId, context);
    // False marks a load still out and true a finished one. The reply handler sets true before its
    // checks, or a refused or outdated reply would leave the overlay standing.
    showLoad->setLoadState(false);
    infomation->netWorkGetInfomation(
        screen, [showLoad, segueIdentifier](kit::ViewController& opener,
                                            const std::shared_ptr<ZQAllInformationInfo>& info) {
            showLoad->setLoadState(true);
            if (OpeningLane::opens(opener, UrlInfomation::connectId) && info &&
                ReplyCode::of(info->rt) != 1 && ReplyCode::of(info->rt) != ReplyCode::missing) {
                opener.performSegueWithIdentifier(segueIdentifier, info);
            }
        });
}
