/*
 * Carries a swipe on a person's row through to the answer of a command. commitEditingStyle
 * remembers the person and opens the sheet, clickedButtonAtIndex passes a confirmed person to the
 * subclass's sheetConfirmed, and subclasses send their commands with sendRowCommand. In between,
 * people are tracked by user id and turned into a row only when one is needed.
 */
#include "circles/ZQPersonListDataSource.h"

#include <algorithm>
#include <utility>

#include "circles/CircleWrites.h"
#include "kit/foundation/Log.h"
#include "net/PendingWrites.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "store/ZQFileCenter.h"
#include "ui/ZQShowMessage.h"

ZQPersonListDataSource::ZQPersonListDataSource(std::string identifier, ConfigureCellBlock configure,
                                               std::string sheetButton)
    : PersonRowsDataSource(std::move(identifier), std::move(configure)),
      userInfo(ZQFileCenter::sharedFileCenter().loadUserInfo()),
      sheetButton_(std::move(sheetButton)) {}

std::string ZQPersonListDataSource::personWritten(const kit::Value& userId) const {
    return CircleWrites::personOf(guildSocId(), userId);
}

bool ZQPersonListDataSource::canEditRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    Item item = itemAtIndexPath(indexPath);
    // Looks up the same key that sendRowCommand passes with its request; the two must stay equal
    // for a command in flight to block the swipe.
    return item && mayActOn(indexPath) && !PendingWrites::has(personWritten(item->userId));
}

void ZQPersonListDataSource::commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle,
                                                kit::IndexPath indexPath) {
    Item item = itemAtIndexPath(indexPath);
    if (!item) {
        return;
    }
    // The person, not the row: rows move when a refresh or another answer lands under the sheet.
    swipedUserId_ = item->userId;
    // weak_from_this is empty unless a shared_ptr owns this object, so the list must be held by
    // one for the sheet's answer to arrive.
    kit::ActionSheet::make("", weak_from_this(), UserTexts::cancel, sheetButton_)->showInView();
}

void ZQPersonListDataSource::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    // Taken out before the button is looked at, so a cancelled sheet leaves no person behind.
    kit::Value userId = std::exchange(swipedUserId_, kit::Value());
    if (buttonIndex != 0) {
        return;
    }
    if (rowOf(userId) == goneRow) {
        kit::Log::line("person list: the confirmed person " + userId.text() + " is no longer listed");
        return;
    }
    sheetConfirmed(userId);
}

void ZQPersonListDataSource::sendRowCommand(const std::string& command, SocRowReply::Place rtPlace,
                                            std::string connectId, const kit::Value& userId, Outcome outcome,
                                            std::function<void(bool succeeded, std::int64_t row)> done) {
    deleRequest.reset();
    deleRequest =
        ZQUrlRequest<SocRowReply>::initWithRequestBody(command, std::nullopt, std::move(connectId), false,
                                                       ReplyContext::writeBy(*this, personWritten(userId)));
    // The id, place and texts are captured by value because the reply may come after this call has
    // returned.
    deleRequest->requestResult(*this, [rtPlace, userId, outcome, done = std::move(done)](
                                          ZQPersonListDataSource& source, const ZQError& error, const auto&,
                                          const std::shared_ptr<SocRowReply>& reply) {
        if (error.code != 0 || !reply) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
            return;
        }
        const std::int64_t rt = reply->resultCode(rtPlace);
        if (rt == 0) {
            // The row is looked up before done runs, so done is free to remove it from the list.
            done(true, source.rowOf(userId));
            ZQShowMessage::showMessage(outcome.success);
        } else {
            ZQShowMessage::showMessage(rt == ReplyCode::refused ? outcome.failure : UserTexts::systemBusy);
            done(false, goneRow);
        }
    });
}

std::int64_t ZQPersonListDataSource::rowOf(const kit::Value& userId) const {
    auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& item) { return item->userId == userId; });
    // The first match wins: among A, B and C, person C gives 2 and an unknown person gives -1.
    return found == items.end() ? goneRow : found - items.begin();
}
