#pragma once

#include <string>

#include "kit/foundation/Value.h"

// What a support or its withdrawal writes: one post's support, whichever screen sends it, so the
// post list and the post screen never cross their toggles (PendingWrites).
inline std::string supportOf(const kit::Value& postId) {
    return "support/" + postId.text();
}
