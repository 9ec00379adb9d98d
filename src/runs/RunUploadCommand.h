#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "records/SportsDiaryRecordInfo.h"
#include "store/SKDatabase.h"

// The command that hands a stopped run to the server: the figures of its stop row and every
// track row of the run as one JSON text.
class RunUploadCommand {
  public:
    static constexpr const char* opType = "addSportsDiaryRecord";

    // The rows as compact JSON: no line feed or blank between tokens, every text kept whole.
    static std::string recordText(const SKDatabase::Records& rows);
    static std::string commandText(const kit::Value& userId, const SportsDiaryRecordInfo& stopRow,
                                   const std::string& record);
};
