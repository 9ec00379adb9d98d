#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Timer.h"
#include "net/HttpTransfer.h"
#include "net/UrlRequest.h"
#include "net/UseUrlConnectDelegate.h"

// One command POSTed to the server, answered once through the delegate on the main run loop.
// While in flight the transport is kept alive by its transfer and keeps its delegate alive;
// before connect() and after the answer it holds the delegate only weakly.
class UseUrlConnect : public std::enable_shared_from_this<UseUrlConnect> {
  public:
    static constexpr std::string_view commandPath = "/vantu/modilb/appFunction";
    static constexpr std::string_view uploadPath = "/vantu/upload/uploadImgeList.action";
    static constexpr double defaultRequestTime = 15.0;

    // A POST of the command's UTF-8 bytes to the command endpoint with "Content-Type" "text/xml".
    // Sends nothing yet.
    static std::shared_ptr<UseUrlConnect> initConnecWithRequestXml(
        std::string_view requestXml, std::optional<std::string> aTarget,
        std::shared_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId);
    // The same under the name some callers use.
    static std::shared_ptr<UseUrlConnect> initConnecWithRequestXml3(
        std::string_view requestXml, std::optional<std::string> aTarget,
        std::shared_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId);
    // Only the upload endpoint's URL; the caller sets method, headers and body in urlRequest.
    static std::shared_ptr<UseUrlConnect> initConnecWithRequestXml4(
        std::string_view ignored, std::optional<std::string> aTarget,
        std::shared_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId);
    ~UseUrlConnect();

    // Starts the transfer and the time-out (requestTime, 0 meaning 15 s) on the run loop's clock.
    void connect();
    // Nothing is called back afterwards.
    void cancelConnect();
    // Cancels every command still in flight (at logout: none of them may answer for the next user).
    static void cancelAllConnects();

    const std::string& connectId() const { return connectId_; }

    UrlRequest urlRequest;
    double requestTime = 0;

  private:
    UseUrlConnect(UrlRequest request, std::optional<std::string> aTarget,
                  std::shared_ptr<UseUrlConnectDelegate> aDelegate, std::string connectId);
    static std::string endpoint(std::string_view path);

    void received(HttpResponse response);
    void timedOut();
    void fail(std::string_view reason);
    // Ends the request: no transfer, no timer, the delegate held weakly again; returns the
    // delegate to call, if it is still there.
    std::shared_ptr<UseUrlConnectDelegate> end();
    // The commands started and not yet ended, main thread only.
    static std::vector<std::weak_ptr<UseUrlConnect>>& inFlightConnects();

    // Weak: the transfer owns this transport until it answers, not the other way round.
    std::weak_ptr<HttpTransfer> urlConnect_;
    bool started_ = false;
    std::optional<std::string> aTarget_;
    std::weak_ptr<UseUrlConnectDelegate> aDelegate_;
    // The delegate kept alive while the request is in flight. Held by the transfer's completion,
    // not by the transport, so a screen holding its transport forms no cycle when a completion
    // is dropped unrun.
    struct InFlight {
        std::shared_ptr<UseUrlConnectDelegate> delegate;
    };
    std::weak_ptr<InFlight> inFlight_;
    std::string connectId_;
    std::shared_ptr<kit::Timer> timeout_;
};
