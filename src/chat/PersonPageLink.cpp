#include "chat/PersonPageLink.h"

#include <optional>

#include "app/AppDelegate.h"
#include "kit/foundation/Log.h"
#include "net/ReplyCode.h"
#include "net/UrlInfomation.h"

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

void PersonPageLink::fetch(const kit::Value& userId, Fetched done) {
    // The request holds itself until it has answered.
    auto information = UrlInfomation::initWithPersonId();
    information->netWorkGetInfomation(std::move(done));
    information->requestPersonInformation(userId.text());
}

bool PersonPageLink::opensPage(const ZQAllInformationInfo& info) {
    const std::optional<std::int64_t> code = ReplyCode::read(info.rt);
    return code && *code != 1;
}

void PersonPageLink::openThroughHub(const std::shared_ptr<ZQAllInformationInfo>& info) {
    auto hub = AppDelegate::shared()->guildInteractionViewController.screen();
    if (!hub) {
        kit::Log::line("Person page not opened: the circles hub was never shown");
        return;
    }
    hub->performSegueWithIdentifier("GuildInteractionPushPerson", info);
}
