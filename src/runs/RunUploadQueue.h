#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "kit/foundation/Value.h"
#include "records/SportsDiaryRecordInfo.h"
#include "records/ZQSportInfo.h"
#include "runs/UnconfirmedRuns.h"
#include "store/SKDatabase.h"

class RunUploadQueueDelegate {
  public:
    virtual ~RunUploadQueueDelegate() = default;
    // The server stored the run and answered with its record.
    virtual void runUploadConfirmed(const std::shared_ptr<ZQSportInfo>& reply) = 0;
    // The run stays unconfirmed: the reply refused it (`reply` holds what it said) or no reply
    // came (`reply` nil).
    virtual void runUploadFailed(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow,
                                 const std::shared_ptr<ZQSportInfo>& reply) = 0;
};

// The uploads of stopped runs, each on a connection of its own, so sending one run never
// cancels another's upload. A run leaves the unconfirmed runs only when the server confirms it.
// Main thread only.
class RunUploadQueue {
  public:
    static constexpr const char* connectId = "addSportsDiaryRecord";

    RunUploadQueue(std::shared_ptr<SKDatabase> database, RunUploadQueueDelegate& delegate);
    ~RunUploadQueue();
    RunUploadQueue(const RunUploadQueue&) = delete;
    RunUploadQueue& operator=(const RunUploadQueue&) = delete;

    // Sends every row of the stop row's run for the run's owner; an earlier upload of the same run
    // is dropped. A run whose owner the file cannot tell is not sent.
    void send(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow);
    bool isSending(std::int64_t runId) const { return uploads_.count(runId) != 0; }

    UnconfirmedRuns& unconfirmedRuns() { return unconfirmed_; }

  private:
    class Upload;

    void answered(std::int64_t runId, const kit::Value& reply);
    void failed(std::int64_t runId);
    std::shared_ptr<SportsDiaryRecordInfo> end(std::int64_t runId);
    static bool isConfirmed(const ZQSportInfo& reply);

    std::shared_ptr<SKDatabase> database_;
    UnconfirmedRuns unconfirmed_;
    RunUploadQueueDelegate& delegate_;
    std::map<std::int64_t, std::shared_ptr<Upload>> uploads_;
};
