/*
 * Asks for a circle's record by id and opens its home screen through the details segue.
 * requestSocDetails sends the request, dealWithDetails judges the answer and performs the segue
 * with the record as sender, and prepareForSegue, called by the screen, hands that record to the
 * destination.
 */
#include "circles/SocDetailsOpener.h"

#include "circles/GuildInfoReceiver.h"
#include "kit/foundation/Log.h"
#include "net/ReplyCode.h"
#include "net/XmlCommand.h"

void SocDetailsOpener::requestSocDetails(kit::ViewController& screen,
                                         const std::shared_ptr<ZQShowMessage>& showLoad,
                                         const kit::Value& socId, const kit::Value& userId) {
    if (socId.isEmptyText()) {
        kit::Log::line("circle opening: no circle id, nothing asked");
        return;
    }
    ReplyContext context = opens_.next(screen);
    // The loading display is optional: without showLoad the request runs with the plain lane
    // context.
    if (showLoad) {
        context = context.covering(showLoad->loading());
    }
    detailsRequest = ZQUrlRequest<ZQGuildInfo>::initWithRequestBody(
        XmlCommand("findSocInfoBySocId").field("socId", socId).field("userId", userId).text(), std::nullopt,
        connectId, false, context);
    // The segue's name is copied into the handler, which calls the static dealWithDetails and so
    // needs nothing from this object.
    detailsRequest->requestResult(
        screen, [segue = detailsSegue_](kit::ViewController& opener, const ZQError& error, const auto&,
                                        const std::shared_ptr<ZQGuildInfo>& info) {
            if (OpeningLane::opens(opener, connectId) && error.code != ZQError::connectionFailure().code) {
                dealWithDetails(opener, segue, info);
            }
        });
}

void SocDetailsOpener::dealWithDetails(kit::ViewController& screen, const std::string& detailsSegue,
                                       const std::shared_ptr<ZQGuildInfo>& info) {
    // A record without an id is no circle the home screen could show.
    if (ReplyCode::of(info->rt) == ReplyCode::refused || info->socId.isEmptyText()) {
        ZQShowMessage::showMessage(notFoundMessage);
        return;
    }
    // The sender has to be exactly a shared_ptr to ZQGuildInfo, since prepareForSegue casts it
    // back to that type.
    screen.performSegueWithIdentifier(detailsSegue, info);
}

bool SocDetailsOpener::prepareForSegue(kit::StoryboardSegue& segue) const {
    if (segue.identifier() != detailsSegue_) {
        return false;
    }
    auto* home = dynamic_cast<GuildInfoReceiver*>(segue.destination().get());
    // The pointer form of any_cast gives null for a sender of another type instead of throwing.
    // The result is still true then, as it tells only which segue this was.
    const auto* info = std::any_cast<std::shared_ptr<ZQGuildInfo>>(&segue.sender());
    if (home && info) {
        home->setPassInfo(*info);
    }
    return true;
}
