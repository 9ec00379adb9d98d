/*
 * Loads head pictures for rows and opens person pages through the circles hub. The fetching
 * overload hands an accepted record to the static one, which performs the hub's segue.
 */
#include "chat/PersonPageLink.h"

#include "kit/foundation/Log.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/RegisteredScreen.h"

void PersonPageLink::showHead(const std::shared_ptr<kit::ImageView>& head, const kit::Value& url) {
    // The load can finish after the row's picture has gone, so the callback holds it weakly.
    std::weak_ptr<kit::ImageView> weakHead = head;
    head->setImageWithURL(url.text(), kit::Image::named("CreatHead"),
                          [weakHead](std::shared_ptr<kit::Image> image) {
                              auto shown = weakHead.lock();
                              if (shown && !image) {
                                  shown->setImageNamed("HeadSmall");
                              }
                          });
}

void PersonPageLink::openThroughHub(kit::ViewController& screen,
                                    const std::shared_ptr<ZQShowMessage>& showLoad,
                                    const kit::Value& userId) {
    fetch(screen, showLoad, userId, [](const std::shared_ptr<ZQAllInformationInfo>& info) {
        // A null record, or one that opensPage turns down, opens nothing here.
        if (info && opensPage(*info)) {
            openThroughHub(info);
        }
    });
}

void PersonPageLink::openThroughHub(const std::shared_ptr<ZQAllInformationInfo>& info) {
    auto hub = RegisteredScreen<GuildInteractionPushRole>::shared().screen();
    // The segue belongs to the hub, so without a hub screen the request is logged and dropped.
    if (!hub) {
        kit::Log::line("Person page not opened: the circles hub was never shown");
        return;
    }
    hub->performSegueWithIdentifier("GuildInteractionPushPerson", info);
}
