#pragma once

#include "kit/foundation/Fields.h"

// The reply carrying a stored run's track: `record` is JSON text, an array of track rows.
struct RecordBySportIdInfo {
    KIT_FIELDS(RecordBySportIdInfo, rt, record)
};
