#include "runs/RunUploadQueue.h"

#include "kit/foundation/Log.h"
#include "net/ReplyCode.h"
#include "net/UseUrlConnect.h"
#include "net/ZQObjectReflectToCategory.h"
#include "runs/RunUploadCommand.h"

// One run's connection; tells the queue which run answered.
class RunUploadQueue::Upload : public UseUrlConnectDelegate {
  public:
    Upload(RunUploadQueue& queue, std::shared_ptr<SportsDiaryRecordInfo> stopRow)
        : stopRow(std::move(stopRow)), queue_(queue) {}

    void NetWorkFinished(const kit::Value& result, const std::string&) override {
        queue_.answered(runId(), result);
    }
    void NetWorkTimeoutWithConnectId(const std::string&) override { queue_.failed(runId()); }

    std::int64_t runId() const { return stopRow->sportCode.intValue(); }

    std::shared_ptr<SportsDiaryRecordInfo> stopRow;
    std::shared_ptr<UseUrlConnect> connection;

  private:
    // The queue outlives its uploads: it cancels them before it goes.
    RunUploadQueue& queue_;
};

RunUploadQueue::RunUploadQueue(std::shared_ptr<SKDatabase> database, RunUploadQueueDelegate& delegate)
    : database_(database), unconfirmed_(std::move(database)), delegate_(delegate) {}

RunUploadQueue::~RunUploadQueue() {
    for (const auto& [runId, upload] : uploads_) {
        upload->connection->cancelConnect();
    }
}

void RunUploadQueue::send(const std::shared_ptr<SportsDiaryRecordInfo>& stopRow) {
    if (!stopRow) {
        kit::Log::line("run upload: no stop row to send");
        return;
    }
    const std::int64_t runId = stopRow->sportCode.intValue();
    end(runId);
    auto rows = database_ ? database_->selectAllSportsDiaryRecordFromTable(SKDatabase::trackTable, runId)
                          : std::nullopt;
    const auto owner = database_ ? database_->selectOwnerOfRun(runId) : std::nullopt;
    if (!rows || !owner) {
        // Offered again rather than sent without its track or for a user it may not be.
        delegate_.runUploadFailed(stopRow, nullptr);
        return;
    }
    // The run is sent for the user who ran it, whoever is logged in now, and its rows name that
    // user exactly: an older file may keep "007" as 7.
    for (const auto& row : *rows) {
        row->userId = *owner;
    }
    auto upload = std::make_shared<Upload>(*this, stopRow);
    upload->connection = UseUrlConnect::initConnecWithRequestXml(
        RunUploadCommand::commandText(*owner, *stopRow, RunUploadCommand::recordText(*rows)), std::nullopt,
        upload, connectId, ReplyContext::of(upload));
    uploads_[runId] = upload;
    upload->connection->connect();
}

void RunUploadQueue::answered(std::int64_t runId, const kit::Value& reply) {
    auto stopRow = end(runId);
    auto record = std::make_shared<ZQSportInfo>();
    ZQObjectReflectToCategory::getObjectData(*record, reply);
    if (!isConfirmed(*record)) {
        delegate_.runUploadFailed(stopRow, record);
        return;
    }
    unconfirmed_.confirm(runId);
    delegate_.runUploadConfirmed(record);
}

void RunUploadQueue::failed(std::int64_t runId) {
    delegate_.runUploadFailed(end(runId), nullptr);
}

std::shared_ptr<SportsDiaryRecordInfo> RunUploadQueue::end(std::int64_t runId) {
    auto found = uploads_.find(runId);
    if (found == uploads_.end()) {
        return nullptr;
    }
    auto upload = found->second;
    uploads_.erase(found);
    upload->connection->cancelConnect();
    return upload->stopRow;
}

bool RunUploadQueue::isConfirmed(const ZQSportInfo& reply) {
    // A reply without a result code is no confirmation that the run was stored, nor is one that
    // names no stored run: its details could not be opened.
    return ReplyCode::of(reply.rt) == 0 && !reply.sportId.isEmptyText();
}
