#include "net/UseUrlConnect.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"
#include "net/ReplySelection.h"
#include "net/UseXmlParser.h"

UseUrlConnect::UseUrlConnect(UrlRequest request, std::optional<std::string> aTarget,
                             std::weak_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId,
                             ReplyContext context)
    : urlRequest(std::move(request)),
      aTarget_(std::move(aTarget)),
      aDelegate_(std::move(aDelegate)),
      context_(std::move(context)),
      connectId_(std::move(connectId)) {}

std::string UseUrlConnect::endpoint(std::string_view path) {
    return kit::Settings::shared().text("server.baseUrl", "http://127.0.0.1:8080") + std::string(path);
}

UrlRequest UseUrlConnect::commandRequest(std::string_view requestXml) {
    UrlRequest request;
    request.url = endpoint(commandPath);
    request.method = "POST";
    request.setValue("Content-Type", "text/xml");
    request.body = std::string(requestXml);
    return request;
}

UrlRequest UseUrlConnect::uploadRequest() {
    UrlRequest request;
    request.url = endpoint(uploadPath);
    return request;
}

std::shared_ptr<UseUrlConnect> UseUrlConnect::initConnecWithRequestXml(
    std::string_view requestXml, std::optional<std::string> aTarget,
    std::weak_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId, ReplyContext context) {
    return std::shared_ptr<UseUrlConnect>(new UseUrlConnect(commandRequest(requestXml), std::move(aTarget),
                                                            std::move(aDelegate), std::move(connectId),
                                                            std::move(context)));
}

std::shared_ptr<UseUrlConnect> UseUrlConnect::initConnecWithRequestXml4(
    std::optional<std::string> aTarget, std::weak_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId,
    ReplyContext context) {
    return std::shared_ptr<UseUrlConnect>(new UseUrlConnect(
        uploadRequest(), std::move(aTarget), std::move(aDelegate), std::move(connectId), std::move(context)));
}

void UseUrlConnect::connect() {
    if (started_) {
        return;
    }
    started_ = true;
    std::optional<RequestHold> hold = RequestHold::take(context_, aDelegate_.lock(), "request " + connectId_);
    if (!hold) {
        tellRefused();
        return;
    }
    std::weak_ptr<UseUrlConnect> weakSelf = weak_from_this();
    flight_.begin(
        requestTime > 0 ? requestTime : defaultRequestTime, context_,
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->end();
            }
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->timedOut();
            }
        });
    auto inFlight = std::make_shared<InFlight>(InFlight{heldWhileInFlight_.lock(), std::move(*hold)});
    inFlight_ = inFlight;
    // The transfer's completion keeps this transport alive until the answer.
    flight_.carry(HttpTransfer::start(
        urlRequest,
        [self = shared_from_this(), inFlight](HttpResponse response) { self->received(std::move(response)); },
        [connectId = connectId_](HttpResponse& response) {
            // The status is not looked at: whatever body came is the reply.
            response.reply = std::make_shared<UseXmlParser>(std::move(response.body), nullptr, connectId);
            if (!response.reply->parser()) {
                response.reply.reset();
            }
        }));
}

void UseUrlConnect::tellRefused() {
    // Told on the next turn, once the sender has attached its block, as a failure: nothing was sent.
    kit::RunLoop::main().post([delegate = aDelegate_.lock(), held = heldWhileInFlight_.lock(),
                               context = context_, connectId = connectId_] {
        if (delegate && context.holdsFor(connectId)) {
            delegate->NetWorkTimeoutWithConnectId(connectId);
        }
    });
}

void UseUrlConnect::cancelConnect() {
    if (context_.isWrite() && flight_.inFlight()) {
        kit::Log::line("request " + connectId_ + " is a write in flight: it is not cancelled");
        return;
    }
    end();
}

void UseUrlConnect::cancelAllConnects() {
    InFlightRequests::cancelAll();
}

void UseUrlConnect::end() {
    // Kept until this returns: cancelling the transfer drops the completion that holds it.
    std::shared_ptr<InFlight> inFlight = inFlight_.lock();
    inFlight_.reset();
    if (inFlight) {
        inFlight->context.ended();
    }
    flight_.end();
}

std::shared_ptr<UseUrlConnectDelegate> UseUrlConnect::finish() {
    // An answer already on its way when the request was cancelled calls nothing.
    if (!flight_.inFlight()) {
        return nullptr;
    }
    // Taken before end(): what it held alive may be the delegate itself.
    std::shared_ptr<UseUrlConnectDelegate> delegate = aDelegate_.lock();
    end();
    if (!context_.holdsFor(connectId_)) {
        return nullptr;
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
    kit::Value& tree = response.reply->xmlDataSource();
    // Nothing asked for in a reply of the server reads as an empty text, as the element would;
    // nil is kept for a document that is no reply of the server (a maintenance page).
    kit::Value nothing = ReplySelection::isServerReply(tree) ? kit::Value("") : kit::Value();
    kit::Value* result = ReplySelection::selectToTake(tree, aTarget_);
    if (auto delegate = finish()) {
        SaveOrder::Answering answer = context_.answering();
        delegate->NetWorkFinishedTakingTexts(result ? *result : nothing, connectId_);
    }
}

void UseUrlConnect::timedOut() {
    fail("timed out");
}

void UseUrlConnect::fail(std::string_view reason) {
    kit::Log::line("request " + connectId_ + " failed: " + std::string(reason));
    // What the request kept alive (a write's owner) stays until its failure was handled: a time-out
    // comes from a timer, not from the transfer that holds it.
    const std::shared_ptr<InFlight> kept = inFlight_.lock();
    if (auto delegate = finish()) {
        delegate->NetWorkTimeoutWithConnectId(connectId_);
    }
}
