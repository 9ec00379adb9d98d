#include "net/UseUrlConnect.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Settings.h"
#include "net/ReplySelection.h"
#include "net/UseXmlParser.h"

UseUrlConnect::UseUrlConnect(UrlRequest request, std::optional<std::string> aTarget,
                             std::shared_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId)
    : urlRequest(std::move(request)),
      aTarget_(std::move(aTarget)),
      aDelegate_(aDelegate),
      connectId_(std::move(connectId)) {}

UseUrlConnect::~UseUrlConnect() {
    if (timeout_) {
        timeout_->invalidate();
    }
}

std::string UseUrlConnect::endpoint(std::string_view path) {
    return kit::Settings::shared().text("server.baseUrl", "http://127.0.0.1:8080") + std::string(path);
}

std::shared_ptr<UseUrlConnect> UseUrlConnect::initConnecWithRequestXml(
    std::string_view requestXml, std::optional<std::string> aTarget,
    std::shared_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId) {
    UrlRequest request;
    request.url = endpoint(commandPath);
    request.method = "POST";
    request.setValue("Content-Type", "text/xml");
    request.body = std::string(requestXml);
    return std::shared_ptr<UseUrlConnect>(new UseUrlConnect(std::move(request), std::move(aTarget),
                                                            std::move(aDelegate), std::move(connectId)));
}

std::shared_ptr<UseUrlConnect> UseUrlConnect::initConnecWithRequestXml3(
    std::string_view requestXml, std::optional<std::string> aTarget,
    std::shared_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId) {
    return initConnecWithRequestXml(requestXml, std::move(aTarget), std::move(aDelegate),
                                    std::move(connectId));
}

std::shared_ptr<UseUrlConnect> UseUrlConnect::initConnecWithRequestXml4(
    std::string_view, std::optional<std::string> aTarget, std::shared_ptr<UseUrlConnectDelegate> aDelegate,
    std::string connectId) {
    UrlRequest request;
    request.url = endpoint(uploadPath);
    return std::shared_ptr<UseUrlConnect>(new UseUrlConnect(std::move(request), std::move(aTarget),
                                                            std::move(aDelegate), std::move(connectId)));
}

void UseUrlConnect::connect() {
    if (started_) {
        return;
    }
    started_ = true;
    inFlightConnects().push_back(weak_from_this());
    auto inFlight = std::make_shared<InFlight>(InFlight{aDelegate_.lock()});
    inFlight_ = inFlight;
    double seconds = requestTime > 0 ? requestTime : defaultRequestTime;
    std::weak_ptr<UseUrlConnect> weakSelf = weak_from_this();
    timeout_ = kit::Timer::scheduled(seconds, false, [weakSelf](kit::Timer&) {
        if (auto self = weakSelf.lock()) {
            self->timedOut();
        }
    });
    // The transfer's completion keeps this transport alive until the answer.
    urlConnect_ = HttpTransfer::start(
        urlRequest,
        [self = shared_from_this(), inFlight](HttpResponse response) { self->received(std::move(response)); },
        [connectId = connectId_](HttpResponse& response) {
            // The status is not looked at: whatever body came is the reply.
            response.reply = std::make_shared<UseXmlParser>(std::move(response.body), nullptr, connectId);
            if (!response.reply->parser()) {
                response.reply.reset();
            }
        });
}

void UseUrlConnect::cancelConnect() {
    end();
}

std::vector<std::weak_ptr<UseUrlConnect>>& UseUrlConnect::inFlightConnects() {
    static std::vector<std::weak_ptr<UseUrlConnect>> connects;
    return connects;
}

void UseUrlConnect::cancelAllConnects() {
    // end() takes each out of the list, so the list is walked on a copy.
    std::vector<std::weak_ptr<UseUrlConnect>> connects = inFlightConnects();
    for (const auto& weakConnect : connects) {
        if (auto connect = weakConnect.lock()) {
            connect->end();
        }
    }
    inFlightConnects().clear();
}

std::shared_ptr<UseUrlConnectDelegate> UseUrlConnect::end() {
    // Taken before the transfer is cancelled: cancelling drops the completion that holds it.
    std::shared_ptr<UseUrlConnectDelegate> delegate;
    if (auto inFlight = inFlight_.lock()) {
        delegate = std::move(inFlight->delegate);
    }
    inFlight_.reset();
    std::erase_if(inFlightConnects(), [this](const std::weak_ptr<UseUrlConnect>& connect) {
        auto held = connect.lock();
        return !held || held.get() == this;
    });
    if (auto transfer = urlConnect_.lock()) {
        transfer->cancel();
    }
    urlConnect_.reset();
    if (timeout_) {
        timeout_->invalidate();
        timeout_.reset();
    }
    return delegate;
}

void UseUrlConnect::received(HttpResponse response) {
    if (!response.completed) {
        fail(response.failure);
        return;
    }
    // Read on the worker.
    if (!response.reply) {
        fail("the reply could not be read");
        return;
    }
    kit::Value nil;
    kit::Value* result = ReplySelection::selectToTake(response.reply->xmlDataSource(), aTarget_);
    if (auto delegate = end()) {
        delegate->NetWorkFinishedTakingTexts(result ? *result : nil, connectId_);
    }
}

void UseUrlConnect::timedOut() {
    fail("timed out");
}

void UseUrlConnect::fail(std::string_view reason) {
    kit::Log::line("request " + connectId_ + " failed: " + std::string(reason));
    if (auto delegate = end()) {
        delegate->NetWorkTimeoutWithConnectId(connectId_);
    }
}
