#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "account/XmlPostConnectionDelegate.h"
#include "kit/foundation/Timer.h"

class HttpTransfer;

// One command POSTed to the command endpoint as a plain connection: the body arrives as data,
// then the connection finishes or fails. The delegate is held weakly.
class XmlPostConnection : public std::enable_shared_from_this<XmlPostConnection> {
  public:
    static constexpr double timeoutSeconds = 15.0;

    // Sends at once; fails after `timeout` seconds without an answer.
    static std::shared_ptr<XmlPostConnection> start(std::string_view command,
                                                    std::weak_ptr<XmlPostConnectionDelegate> delegate,
                                                    double timeout = timeoutSeconds);
    ~XmlPostConnection();

    // Nothing is called back afterwards.
    void cancel();

  private:
    explicit XmlPostConnection(std::weak_ptr<XmlPostConnectionDelegate> delegate)
        : delegate_(std::move(delegate)) {}
    void send(std::string_view command, double timeout);
    void fail();

    std::weak_ptr<XmlPostConnectionDelegate> delegate_;
    std::shared_ptr<HttpTransfer> transfer_;
    std::shared_ptr<kit::Timer> timeout_;
};
