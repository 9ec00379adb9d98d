#pragma once

#include "kit/foundation/Fields.h"

// The result of the registration commands.
struct LoginRt {
    KIT_FIELDS(LoginRt, rt)
};
