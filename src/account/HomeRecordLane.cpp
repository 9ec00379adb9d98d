/*
 * Asks for the home record without tying the answer to a screen: `shown` runs only for a usable
 * record whose lane ticket, taken at sending, still holds.
 */
#include "account/HomeRecordLane.h"

#include "account/AccountResult.h"
#include "net/UrlInfomation.h"

void HomeRecordLane::request(Shown shown) {
    UrlInfomation::init()->netWorkGetInfomation([sentFor = lane_.next(), shown = std::move(shown)](
                                                    const std::shared_ptr<ZQAllInformationInfo>& record) {
        // A failure and a refusal leave what is shown.
        if (record && AccountResult::isUsableHomeRecord(record->rt) &&
            sentFor.holdsFor(UrlInfomation::connectId)) {
            shown(record);
        }
    });
}
