/*
 * Posts one command as XML and reports the outcome to a weakly held delegate. The transfer's
 * answer and a one-shot timer race, and whichever comes first calls cancel() to stop the other
 * before the delegate hears of it. Both callbacks hold the connection weakly, so the caller has to
 * keep the pointer start() returns: letting go of it runs the destructor, which cancels the
 * request.
 */
#include "account/XmlPostConnection.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Settings.h"
#include "net/HttpTransfer.h"
#include "net/UseUrlConnect.h"

std::shared_ptr<XmlPostConnection> XmlPostConnection::start(
    std::string_view command, std::weak_ptr<XmlPostConnectionDelegate> delegate, double timeout) {
    std::shared_ptr<XmlPostConnection> connection(new XmlPostConnection(std::move(delegate)));
    // Sent only once a shared_ptr owns the connection: send() calls weak_from_this(), which would
    // give an empty pointer inside the constructor.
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
        // Stops the timer before the delegate is told, so no timeout can follow an answer.
        self->cancel();
        auto delegate = self->delegate_.lock();
        if (!response.completed) {
            kit::Log::line("command connection failed: " + response.failure);
            if (delegate) {
                delegate->didFailWithError(*self);
            }
            return;
        }
        if (delegate) {
            delegate->didReceiveData(*self, response.body);
            delegate->connectionDidFinishLoading(*self);
        }
    });
}

void XmlPostConnection::cancel() {
    if (transfer_) {
        transfer_->cancel();
        transfer_.reset();
    }
    if (timeout_) {
        timeout_->invalidate();
        timeout_.reset();
    }
}

void XmlPostConnection::fail() {
    cancel();
    if (auto delegate = delegate_.lock()) {
        delegate->didFailWithError(*this);
    }
}
