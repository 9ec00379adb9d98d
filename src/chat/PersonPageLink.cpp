#include "chat/PersonPageLink.h"

#include <optional>

#include "kit/foundation/Log.h"
#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/RegisteredScreen.h"

void PersonPageLink::showHead(const std::shared_ptr<kit::ImageView>& head, const kit::Value& url) {
    std::weak_ptr<kit::ImageView> weakHead = head;
    head->setImageWithURL(url.text(), kit::Image::named("CreatHead"),
                          [weakHead](std::shared_ptr<kit::Image> image) {
                              auto shown = weakHead.lock();
                              if (shown && !image) {
                                  shown->setImageNamed("HeadSmall");
                              }
                          });
}

void PersonPageLink::fetch(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                           const kit::Value& userId, Arrived arrived) {
    showLoad->setLoadState(false);
    const ReplyContext context = lane_.next(screen);
    // The request holds itself until it has answered.
    auto information = UrlInfomation::init(context);
    information->netWorkGetInfomation(
        screen, [showLoad, arrived = std::move(arrived)](kit::ViewController& asking,
                                                         const std::shared_ptr<ZQAllInformationInfo>& info) {
            showLoad->setLoadState(true);
            if (OpeningLane::opens(asking, UrlInfomation::connectId)) {
                arrived(info);
            }
        });
    information->requestPersonInformation(userId.text(), context);
}

void PersonPageLink::openThroughHub(kit::ViewController& screen,
                                    const std::shared_ptr<ZQShowMessage>& showLoad,
                                    const kit::Value& userId) {
    fetch(screen, showLoad, userId, [](const std::shared_ptr<ZQAllInformationInfo>& info) {
        if (info && opensPage(*info)) {
            openThroughHub(info);
        }
    });
}

bool PersonPageLink::opensPage(const ZQAllInformationInfo& info) {
    const std::optional<std::int64_t> code = ReplyCode::read(info.rt);
    return code && *code != 1;
}

void PersonPageLink::openThroughHub(const std::shared_ptr<ZQAllInformationInfo>& info) {
    auto hub = RegisteredScreen<GuildInteractionPushRole>::shared().screen();
    if (!hub) {
        kit::Log::line("Person page not opened: the circles hub was never shown");
        return;
    }
    hub->performSegueWithIdentifier("GuildInteractionPushPerson", info);
}
