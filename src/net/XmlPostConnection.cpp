#include "net/XmlPostConnection.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Settings.h"
#include "net/HttpTransfer.h"
#include "net/UseUrlConnect.h"

namespace {

constexpr std::string_view replyName = "command connection";

}  // namespace

std::shared_ptr<XmlPostConnection> XmlPostConnection::start(std::string_view command,
                                                            std::weak_ptr<XmlPostConnectionDelegate> delegate,
                                                            ReplyContext context, double timeout) {
    std::shared_ptr<XmlPostConnection> connection(
        new XmlPostConnection(std::move(delegate), std::move(context)));
    connection->send(command, timeout);
    return connection;
}

XmlPostConnection::~XmlPostConnection() {
    cancel();
}

void XmlPostConnection::send(std::string_view command, double timeout) {
    UrlRequest request;
    request.url = kit::Settings::shared().text("server.baseUrl") + std::string(UseUrlConnect::commandPath);
    request.method = "POST";
    request.setValue("Content-Type", "text/xml");
    request.body = std::string(command);
    std::weak_ptr<XmlPostConnection> weakSelf = weak_from_this();
    ticket_ = InFlightRequests::add([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->cancel();
        }
    });
    timeout_ = kit::Timer::scheduled(timeout, false, [weakSelf](kit::Timer&) {
        if (auto self = weakSelf.lock()) {
            kit::Log::line("command connection timed out");
            self->fail();
        }
    });
    transfer_ = HttpTransfer::start(std::move(request), [weakSelf](HttpResponse response) {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        if (!response.completed) {
            kit::Log::line("command connection failed: " + response.failure);
            self->fail();
            return;
        }
        if (auto delegate = self->finish()) {
            delegate->didReceiveData(*self, response.body);
            delegate->connectionDidFinishLoading(*self);
        }
    });
}

void XmlPostConnection::cancel() {
    if (ticket_) {
        InFlightRequests::remove(*ticket_);
        ticket_.reset();
    }
    if (transfer_) {
        transfer_->cancel();
        transfer_.reset();
    }
    if (timeout_) {
        timeout_->invalidate();
        timeout_.reset();
    }
}

std::shared_ptr<XmlPostConnectionDelegate> XmlPostConnection::finish() {
    if (!ticket_) {
        return nullptr;
    }
    cancel();
    if (!context_.holdsFor(replyName)) {
        return nullptr;
    }
    return delegate_.lock();
}

void XmlPostConnection::fail() {
    if (auto delegate = finish()) {
        delegate->didFailWithError(*this);
    }
}
