/*
 * Fetches a person's record for a screen and, through open, performs the segue to the page with
 * it. Each fetch takes a new context from the lane, and the answer passes OpeningLane::opens
 * before the caller hears of it.
 */
#include "ui/PersonPageOpener.h"

#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"

void PersonPageOpener::fetch(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                             const kit::Value& userId, Arrived arrived) {
    // Taking the next context makes those of earlier taps stale before this request is sent.
    const ReplyContext context = lane_.next(screen).covering(showLoad->loading());
    // The request holds itself until it has answered.
    auto information = UrlInfomation::initWithPersonId(context);
    // The handler is set before the request goes out, so it is in place for the answer.
    information->netWorkGetInfomation(
        screen, [arrived = std::move(arrived)](kit::ViewController& asking,
                                               const std::shared_ptr<ZQAllInformationInfo>& info) {
            if (OpeningLane::opens(asking, UrlInfomation::connectId)) {
                arrived(info);
            }
        });
    information->requestPersonInformation(userId.text(), context);
}

void PersonPageOpener::open(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                            const kit::Value& userId, const std::string& segue) {
    // Captured weakly, so this callback does not keep the screen alive while the request waits. A
    // screen that is gone, a null record or a refused one opens nothing.
    fetch(screen, showLoad, userId,
          [weakScreen = screen.weak_from_this(), segue](const std::shared_ptr<ZQAllInformationInfo>& info) {
              auto shown = weakScreen.lock();
              if (shown && info && opensPage(*info)) {
                  shown->performSegueWithIdentifier(segue, info);
              }
          });
}

bool PersonPageOpener::opensPage(const ZQAllInformationInfo& info) {
    return ReplyCode::ofSilentScreen(info.rt) != ReplyCode::refused;
}
