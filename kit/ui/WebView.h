#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/LoadCover.h"
#include "kit/foundation/Timer.h"
#include "kit/foundation/WorkerPool.h"
#include "kit/ui/View.h"
#include "kit/ui/WebRequest.h"

namespace kit {

class WebView;

class WebViewDelegate {
  public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView&, const WebRequest&) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void didFailLoadWithError(WebView&, const std::string& /*error*/) {}
};

// Shows a web page. Nothing is rendered: a request is fetched over HTTP by the few workers all
// web views share (no worker to be had is a failed load) and its body kept as the page; the outcome reaches
// the delegate on the main run loop. A newer load or stopLoading drops the outcome of the older one. Pages
// fetched are kept in the shared URL cache, which answers later loads whose cache policy allows it.
// A request's time-out is a run-loop timer, so it runs on the loop's clock as every other wait does.
class WebView : public View {
  public:
    using View::View;
    ~WebView() override;
    std::string kind() const override { return "web"; }
    std::string displayText() const override;

    std::weak_ptr<WebViewDelegate> delegate;
    bool scalesPageToFit = false;

    void loadRequest(const WebRequest& request);
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void reload();
    void stopLoading();
    // The load now out shows `cover` until it ends, whatever ends it: its page, a failure, its
    // time-out, stopLoading, a newer load or the view going. Nothing when no load is out.
    void coverLoad(const std::shared_ptr<LoadCover>& cover);

    const std::optional<WebRequest>& request() const { return request_; }
    bool isLoading() const { return loading_; }
    // The body of the page shown: the fetched document or the HTML string given.
    const std::string& pageContent() const { return content_; }
    // HTTP status of the last fetched page (0 for an HTML string or before any answer).
    long statusCode() const { return status_; }

    // The workers fetching pages for every web view; replaceable (by tests) between loads.
    static std::shared_ptr<WorkerPool>& loadingPool();
    static constexpr std::size_t loadingWorkers = 4;

  private:
    struct Outcome {
        bool ok = false;
        long status = 0;
        std::string body;
        std::string error;
    };

    void begin();
    // Hands the outcome to the view on the main run loop, if the view is still there.
    static void deliver(std::weak_ptr<View> weakSelf, std::uint64_t generation, Outcome outcome);
    static std::function<void()> delivery(std::weak_ptr<View> weakSelf, std::uint64_t generation,
                                          Outcome outcome);
    void finish(std::uint64_t generation, Outcome outcome);
    void startTimeOut(double seconds);
    void endTimeOut();
    static Outcome fetch(const WebRequest& request);

    std::optional<WebRequest> request_;
    std::string content_;
    long status_ = 0;
    bool loading_ = false;
    std::uint64_t generation_ = 0;
    std::shared_ptr<Timer> timeOut_;
    std::shared_ptr<const void> loadCover_;
};

}  // namespace kit
