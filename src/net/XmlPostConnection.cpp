/*
 * Posts one command and tells a delegate how it went. send() takes the hold, begins the flight and
 * starts the transfer; reply, transfer failure and time-out then all pass through finish(), which
 * lets only the first of them reach the delegate. end() drops the hold and the flight, and also
 * serves cancel() and the destructor, where nobody is told.
 */
#include "net/XmlPostConnection.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"
#include "net/HttpTransfer.h"
#include "net/UseUrlConnect.h"

namespace {

constexpr std::string_view replyName = "command connection";

}  // namespace

std::shared_ptr<XmlPostConnection> XmlPostConnection::start(std::string_view command,
                                                            std::weak_ptr<XmlPostConnectionDelegate> delegate,
                                                            ReplyContext context, double timeout) {
    // The shared_ptr must exist before send() runs, because send() calls shared_from_this() and
    // weak_from_this().
    std::shared_ptr<XmlPostConnection> connection(
        new XmlPostConnection(std::move(delegate), std::move(context)));
    connection->send(command, timeout);
    return connection;
}

XmlPostConnection::~XmlPostConnection() {
    end();
}

void XmlPostConnection::send(std::string_view command, double timeout) {
    UrlRequest request;
    request.url = kit::Settings::shared().text("server.baseUrl") + std::string(UseUrlConnect::commandPath);
    request.method = "POST";
    request.setValue("Content-Type", "text/xml");
    request.body = std::string(command);
    hold_ = RequestHold::take(context_, delegate_.lock(), replyName);
    if (!hold_) {
        // Told on the next turn as a failure: nothing was sent.
        kit::RunLoop::main().post([self = shared_from_this(), delegate = delegate_.lock()] {
            // The context is asked again because it may have stopped holding since the block was
            // posted.
            if (delegate && self->context_.holdsFor(replyName)) {
                delegate->didFailWithError(*self);
            }
        });
        return;
    }
    std::weak_ptr<XmlPostConnection> weakSelf = weak_from_this();
    // Both callbacks hold the connection weakly, so the flight it owns does not keep it alive. The
    // first ends it silently, the second reports a failure.
    flight_.begin(
        timeout, context_,
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->end();
            }
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                kit::Log::line("command connection timed out");
                self->fail();
            }
        });
    // A write keeps itself alive until answered, whoever dropped it.
    std::shared_ptr<XmlPostConnection> kept = context_.isWrite() ? shared_from_this() : nullptr;
    // For a read, kept is null: dropping the last pointer to the connection destroys it, and a
    // late response finds no self.
    flight_.carry(HttpTransfer::start(std::move(request), [weakSelf, kept](HttpResponse response) {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        if (!response.completed) {
            kit::Log::line("command connection failed: " + response.failure);
            self->fail();
            return;
        }
        // The flight is over before the delegate is called, so a cancel() from a callback changes
        // nothing. answer keeps the hold until both calls are done.
        if (Answer answer = self->finish(); answer.delegate) {
            SaveOrder::Answering answering = self->context_.answering();
            answer.delegate->didReceiveData(*self, response.body);
            answer.delegate->connectionDidFinishLoading(*self);
        }
    }));
}

void XmlPostConnection::cancel() {
    // Only a write still in flight is refused; an answered one goes on to end(), which has nothing
    // left to stop.
    if (context_.isWrite() && flight_.inFlight()) {
        kit::Log::line("a command connection that writes is not cancelled");
        return;
    }
    end();
}

void XmlPostConnection::end() {
    // Kept until this returns: the delegate may be what holds this connection.
    auto hold = std::move(hold_);
    // A moved-from optional still counts as holding a value, so it is emptied explicitly.
    hold_.reset();
    flight_.end();
}

XmlPostConnection::Answer XmlPostConnection::finish() {
    // Whoever comes second, such as a time-out after the reply, gets an empty Answer and tells
    // nobody.
    if (!flight_.inFlight()) {
        return {};
    }
    // The hold is moved out first, as end() would otherwise release it before the delegate is
    // told.
    Answer answer{delegate_.lock(), std::move(hold_)};
    end();
    // Comes before the context check, so the hold learns of the end even when the delegate is not
    // told.
    if (answer.kept) {
        answer.kept->ended();
    }
    if (!context_.holdsFor(replyName)) {
        return {};
    }
    return answer;
}

void XmlPostConnection::fail() {
    if (Answer answer = finish(); answer.delegate) {
        answer.delegate->didFailWithError(*this);
    }
}
