#include "circles/SocRowReply.h"

std::optional<std::int64_t> SocRowReply::resultCode(Place expected) const {
    const kit::Value& underRs = rt;
    const kit::Value& insideSoc = soc["rt"];
    const kit::Value& first = expected == Place::underRs ? underRs : insideSoc;
    const kit::Value& second = expected == Place::underRs ? insideSoc : underRs;
    for (const kit::Value* code : {&first, &second}) {
        if (!code->isEmptyText()) {
            return code->intValue();
        }
    }
    return std::nullopt;
}
