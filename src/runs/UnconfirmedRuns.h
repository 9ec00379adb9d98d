#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "store/SKDatabase.h"

// The runs of this phone that the server has not confirmed yet. A run is marked in the same
// write as its stop row and leaves only when the server confirms it, so no kill loses one.
class UnconfirmedRuns {
  public:
    // Where an earlier version kept the one unconfirmed run; read once and moved to the table.
    static constexpr const char* legacyKey = "unsentRunId";

    explicit UnconfirmedRuns(std::shared_ptr<SKDatabase> database);

    // The stop rows of the unconfirmed runs the user owns (the exact user id), oldest first, each
    // naming the user as given. A run with no stop row yet is still going and waits for its stop;
    // a mark whose run has no rows left goes.
    SKDatabase::Records stopRowsOf(const std::string& userId);
    void confirm(std::int64_t runId);

  private:
    void adoptLegacyMark();

    std::shared_ptr<SKDatabase> database_;
};
