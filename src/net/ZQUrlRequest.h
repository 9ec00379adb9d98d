#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/foundation/Weakly.h"
#include "net/ReplyContext.h"
#include "net/UseUrlConnect.h"
#include "net/ZQError.h"
#include "net/ZQObjectReflectToCategory.h"

// One command whose reply becomes a record (or a list of records) of class Record, handed to one
// block. Sent when made and kept alive by its transport until the answer, so a caller need not keep
// it. Its reply, failure or time-out reaches the block only while its context holds: for a read
// while the owner lives and the user and the lane's request are still the ones it was sent for,
// for a write while the user is (ReplyContext). Logout cancels it (InFlightRequests::cancelAll)
// and it then calls nothing.
template <class Record>
class ZQUrlRequest : public UseUrlConnectDelegate, public std::enable_shared_from_this<ZQUrlRequest<Record>> {
  public:
    using RecordList = std::vector<std::shared_ptr<Record>>;
    // (error, list in list mode on success, record in single-record mode on success)
    using Block = std::function<void(const ZQError& error, const std::optional<RecordList>& list,
                                     const std::shared_ptr<Record>& record)>;

    static std::shared_ptr<ZQUrlRequest> initWithRequestBody(std::string connectBody,
                                                             std::optional<std::string> target,
                                                             std::string connectId, bool itemList,
                                                             ReplyContext context) {
        std::shared_ptr<ZQUrlRequest> request(
            new ZQUrlRequest(std::move(connectBody), std::move(target), std::move(connectId), itemList));
        request->connect(std::move(context));
        return request;
    }

    // Attach right after making the request, in the same turn of the run loop.
    void requestResult(Block block) { requestBlock_ = std::move(block); }
    // A block called with the live owner first, `function(owner, error, list, record)`, and not at
    // all once the owner is gone.
    template <class Owner, class Function>
    void requestResult(const std::shared_ptr<Owner>& owner, Function function) {
        requestResult(Block(kit::weakly(owner, std::move(function))));
    }
    template <class Owner, class Function>
    requires requires(Owner& owner) { owner.shared_from_this(); }
    void requestResult(Owner& owner, Function function) {
        requestResult(Block(kit::weakly(&owner, std::move(function))));
    }

    // The records take the reply's texts: nothing else reads it.
    void NetWorkFinishedTakingTexts(kit::Value& result, const std::string& connectId) override {
        if (connectId != connectId_) {
            return;
        }
        // No list came: the document was no reply of the server.
        if (itemList_ && result.isNil()) {
            NetWorkTimeoutWithConnectId(connectId);
            return;
        }
        if (itemList_) {
            RecordList records = ZQObjectReflectToCategory::isRefusal(result)
                                     ? refusal(std::move(result))
                                     : ZQObjectReflectToCategory::getObjectData(object_, std::move(result));
            if (requestBlock_) {
                requestBlock_(ZQError::success(), records, nullptr);
            }
        } else {
            ZQObjectReflectToCategory::getObjectData(*object_, std::move(result));
            if (requestBlock_) {
                requestBlock_(ZQError::success(), std::nullopt, object_);
            }
        }
    }

    void NetWorkTimeoutWithConnectId(const std::string& connectId) override {
        if (connectId == connectId_ && requestBlock_) {
            requestBlock_(ZQError::connectionFailure(), std::nullopt, nullptr);
        }
    }

  private:
    // The block has no place for the reply's own code, so a refusal comes as one record holding
    // it: callers read the code of the list's first record.
    RecordList refusal(kit::Value&& result) {
        ZQObjectReflectToCategory::getObjectData(*object_, std::move(result));
        return {object_};
    }

    ZQUrlRequest(std::string connectBody, std::optional<std::string> target, std::string connectId,
                 bool itemList)
        : itemList_(itemList),
          connectBody_(std::move(connectBody)),
          target_(std::move(target)),
          connectId_(std::move(connectId)),
          object_(std::make_shared<Record>()) {}

    void connect(ReplyContext context) {
        urlConnect_ = UseUrlConnect::initConnecWithRequestXml(connectBody_, target_, this->weak_from_this(),
                                                              connectId_, std::move(context));
        urlConnect_->holdWhileInFlight(this->weak_from_this());
        urlConnect_->connect();
    }

    bool itemList_;
    std::shared_ptr<UseUrlConnect> urlConnect_;
    std::string connectBody_;
    std::optional<std::string> target_;
    std::string connectId_;
    std::shared_ptr<Record> object_;
    Block requestBlock_;
};
