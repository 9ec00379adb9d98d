#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/ReplyContext.h"
#include "net/RequestFlight.h"
#include "net/RequestHold.h"
#include "net/XmlPostConnectionDelegate.h"

// One command POSTed to the command endpoint as a plain connection: the body arrives as data,
// then the connection finishes or fails. It answers only while its context holds: an answer, a
// failure or a time-out for an owner gone or another user is dropped with a log line before the
// delegate hears of it. Logout cancels it with every other request. A read's delegate is held
// weakly; a write keeps its owner and delegate alive until answered, and its sender cannot cancel
// it.
class XmlPostConnection : public std::enable_shared_from_this<XmlPostConnection> {
  public:
    static constexpr double timeoutSeconds = 15.0;

    // Sends at once; fails after `timeout` seconds without an answer. A write of a record that is
    // being written already is not sent and fails at once.
    static std::shared_ptr<XmlPostConnection> start(std::string_view command,
                                                    std::weak_ptr<XmlPostConnectionDelegate> delegate,
                                                    ReplyContext context, double timeout = timeoutSeconds);
    ~XmlPostConnection();

    // Nothing is called back afterwards. A write goes on: the server may have taken it already.
    void cancel();

  private:
    XmlPostConnection(std::weak_ptr<XmlPostConnectionDelegate> delegate, ReplyContext context)
        : delegate_(std::move(delegate)), context_(std::move(context)) {}
    void send(std::string_view command, double timeout);
    // The delegate to tell, and what the connection kept alive until it is told.
    struct Answer {
        std::shared_ptr<XmlPostConnectionDelegate> delegate;
        std::optional<RequestHold> kept;
    };
    // Ends the connection and gives the delegate to tell: none once it had ended, when the delegate
    // is gone or when the context no longer holds.
    Answer finish();
    void fail();
    // Ends the connection: no transfer, no timer, nothing kept alive, out of InFlightRequests.
    void end();

    std::weak_ptr<XmlPostConnectionDelegate> delegate_;
    ReplyContext context_;
    RequestFlight flight_;
    std::optional<RequestHold> hold_;
};
