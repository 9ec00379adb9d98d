/*
 * Picks the reply's result code: the expected place first, the other one when the first is empty
 * text.
 */
#include "circles/SocRowReply.h"

#include "net/ReplyCode.h"

std::int64_t SocRowReply::resultCode(Place expected) const {
    const kit::Value& underRs = rt;
    const kit::Value& insideSoc = soc["rt"];
    const kit::Value& first = expected == Place::underRs ? underRs : insideSoc;
    const kit::Value& second = expected == Place::underRs ? insideSoc : underRs;
    return ReplyCode::of(first.isEmptyText() ? second : first);
}
