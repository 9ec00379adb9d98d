#pragma once

#include <cstdint>

#include "kit/foundation/Fields.h"

// The reply to a command on one person of a circle (a removal, an acceptance, a refusal). The
// server puts its result code either directly under rs or inside soc, so the whole rs is kept.
struct SocRowReply {
    KIT_FIELDS(SocRowReply, rt, soc)

    enum class Place { underRs, insideSoc };

    // The code where the command is known to put it, else where else it may stand, read as every
    // reply's code is: a reply carrying no usable code is a refusal.
    std::int64_t resultCode(Place expected) const;
};
