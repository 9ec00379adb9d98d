#pragma once

#include <cstdint>
#include <optional>

#include "kit/foundation/Fields.h"

// The reply to a command on one person of a circle (a removal, an acceptance, a refusal). The
// server puts its result code either directly under rs or inside soc, so the whole rs is kept.
struct SocRowReply {
    KIT_FIELDS(SocRowReply, rt, soc)

    enum class Place { underRs, insideSoc };

    // The code where the command is known to put it, else where else it may stand; none when
    // the reply carries no code at all, which confirms nothing.
    std::optional<std::int64_t> resultCode(Place expected) const;
};
