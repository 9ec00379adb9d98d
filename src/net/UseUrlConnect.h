#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/HttpTransfer.h"
#include "net/InFlightRequests.h"
#include "net/ReplyContext.h"
#include "net/RequestFlight.h"
#include "net/RequestHold.h"
#include "net/UrlRequest.h"
#include "net/UseUrlConnectDelegate.h"

// One command POSTed to the server, answered once through the delegate on the main run loop.
// Every request carries its ReplyContext: when the answer, the failure or the time-out arrives and
// the context no longer holds, it is dropped with a log line and no delegate is called. A read's
// delegate is held weakly, so a screen the user left is freed and its reply dropped; a write keeps
// its owner and delegate alive until its answer was handled, and its sender cannot cancel it. While
// in flight the transport is kept alive by its transfer.
class UseUrlConnect : public std::enable_shared_from_this<UseUrlConnect> {
  public:
    static constexpr std::string_view commandPath = "/vantu/modilb/appFunction";
    static constexpr std::string_view uploadPath = "/vantu/upload/uploadImgeList.action";
    static constexpr double defaultRequestTime = 15.0;

    // A POST of the command's UTF-8 bytes to the command endpoint with "Content-Type" "text/xml".
    // Sends nothing yet.
    static std::shared_ptr<UseUrlConnect> initConnecWithRequestXml(
        std::string_view requestXml, std::optional<std::string> aTarget,
        std::weak_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId, ReplyContext context);
    // Only the upload endpoint's URL; the caller sets method, headers and body in urlRequest.
    static std::shared_ptr<UseUrlConnect> initConnecWithRequestXml4(
        std::optional<std::string> aTarget, std::weak_ptr<UseUrlConnectDelegate> aDelegate,
        std::string connectId, ReplyContext context);

    // Keeps `object` alive from connect() until the request ends: a request object that owns
    // itself (one with a block) needs no caller to keep it.
    void holdWhileInFlight(std::weak_ptr<const void> object) { heldWhileInFlight_ = std::move(object); }
    // Starts the transfer and the time-out (requestTime, 0 meaning 15 s) on the run loop's clock.
    // A write of a field or record that is being written already is not sent: the delegate is told
    // of it as of a failure.
    void connect();
    // Nothing is called back afterwards. A write goes on: the server may have taken it already.
    void cancelConnect();
    // Cancels every request still in flight, of every kind (InFlightRequests::cancelAll): at a change
    // of user (UserEndings) none of them may answer for the next user.
    static void cancelAllConnects();

    const std::string& connectId() const { return connectId_; }

    UrlRequest urlRequest;
    double requestTime = 0;

  private:
    UseUrlConnect(UrlRequest request, std::optional<std::string> aTarget,
                  std::weak_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId,
                  ReplyContext context);
    static std::string endpoint(std::string_view path);
    static UrlRequest commandRequest(std::string_view requestXml);
    static UrlRequest uploadRequest();

    void tellRefused();
    void received(HttpResponse response);
    void timedOut();
    void fail(std::string_view reason);
    // Ends the request and gives the delegate to call: none when the request had ended, the
    // delegate is gone or the reply's context no longer holds. The one place a reply is let through or
    // dropped.
    std::shared_ptr<UseUrlConnectDelegate> finish();
    // Ends the request: no transfer, no timer, nothing held alive, out of InFlightRequests.
    void end();

    bool started_ = false;
    std::optional<std::string> aTarget_;
    std::weak_ptr<UseUrlConnectDelegate> aDelegate_;
    ReplyContext context_;
    std::weak_ptr<const void> heldWhileInFlight_;
    // What is kept alive while the request is in flight. Held by the transfer's completion, not by
    // the transport, so a screen holding its transport forms no cycle when a completion is dropped
    // unrun.
    struct InFlight {
        std::shared_ptr<const void> held;
        RequestHold context;
    };
    std::weak_ptr<InFlight> inFlight_;
    RequestFlight flight_;
    std::string connectId_;
};
