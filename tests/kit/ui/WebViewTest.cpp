/*
 * Loads pages into a web view, mostly from an HTTP server on the loopback address that runs on a
 * thread of its own. A load ends on the main run loop, so a test turns the loop before it looks at
 * the page and at the delegate calls that PageLog keeps in order. Tests that replace the loading
 * pool or the stall limit keep the outcome in a variable and put the shared value back before they
 * check it.
 */
#include <httplib.h>

#include <gmock/gmock.h>

#include <system_error>
#include <thread>

#include "HostileRoutes.h"
#include "UiTestFixture.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/ui/LoaderLimits.h"
#include "kit/ui/WebView.h"

namespace {

class PageLog : public kit::WebViewDelegate {
  public:
    void webViewDidStartLoad(kit::WebView&) override { calls.push_back("start"); }
    void webViewDidFinishLoad(kit::WebView&) override { calls.push_back("finish"); }
    void didFailLoadWithError(kit::WebView&, const std::string&) override { calls.push_back("fail"); }
    std::vector<std::string> calls;
};

class WebViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The handler runs on a server thread; the tests read cacheControl after the load has
        // ended. It starts empty, and some failing loads check that it still is.
        server.Get("/vt/hdxq.html", [this](const httplib::Request& request, httplib::Response& response) {
            cacheControl = request.get_header_value("Cache-Control");
            response.set_content("<p>page</p>", "text/html");
        });
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        // A stop() before the accept loop runs would not end it, and TearDown would then wait in
        // join() for ever.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        web->delegate = log;
    }
    void TearDown() override {
        // A test may leave the phone's network off, so its state is reset here. join() must follow
        // stop(), which is what ends the server thread's loop.
        kit::PhoneNetwork::shared().reset();
        hostile.close();
        server.stop();
        serving.join();
        UiTest::TearDown();
    }
    // True means only that loading ended within 30 s, by success or failure; the log tells which.
    bool waitForLoad() {
        return kit::RunLoop::main().runUntil([this] { return !web->isLoading(); }, 30.0);
    }

    httplib::Server server;
    HostileRoutes hostile{server};
    std::thread serving;
    int port = 0;
    std::string cacheControl;
    std::shared_ptr<kit::WebView> web = std::make_shared<kit::WebView>();
    std::shared_ptr<PageLog> log = std::make_shared<PageLog>();
};

TEST_F(WebViewTest, FetchesTheRequestWithItsHeadersAndKeepsTheRequest) {
    kit::WebRequest request{"http://127.0.0.1:" + std::to_string(port) + "/vt/hdxq.html",
                            kit::WebRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData,
                            15,
                            {{"Cache-Control", "no-cache"}}};
    web->loadRequest(request);
    ASSERT_TRUE(waitForLoad());

    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "finish"));
    EXPECT_EQ(web->pageContent(), "<p>page</p>");
    EXPECT_EQ(web->statusCode(), 200);
    EXPECT_EQ(cacheControl, "no-cache");
    EXPECT_EQ(web->request(), request);
}

TEST_F(WebViewTest, AnUnreachableHostFails) {
    // The test goes on using the port number though nothing listens on it any more, so the
    // connection itself fails and no page content arrives.
    server.stop();
    kit::WebRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/vt/hdxq.html";
    web->loadRequest(request);
    ASSERT_TRUE(waitForLoad());
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "fail"));
    EXPECT_EQ(web->pageContent(), "");
}

// Neither a redirect loop nor a page that trickles holds a loading worker.
TEST_F(WebViewTest, ARedirectLoopAndATricklingPageFail) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    kit::WebRequest loop;
    loop.url = base + "/loop";
    web->loadRequest(loop);
    ASSERT_TRUE(waitForLoad());
    EXPECT_LE(hostile.loopHits, kit::LoaderLimits::maximumRedirects + 1);

    kit::LoaderLimits::setStallSeconds(1);
    kit::WebRequest trickle;
    trickle.url = base + "/trickle";
    trickle.cachePolicy = kit::WebRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    web->loadRequest(trickle);
    const bool givenUp = kit::RunLoop::main().runUntil([this] { return !web->isLoading(); }, 10.0);
    kit::LoaderLimits::setStallSeconds(kit::LoaderLimits::defaultStallSeconds);
    EXPECT_TRUE(givenUp) << "still loading the trickle after 10 s";
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "fail", "start", "fail"));
}

TEST_F(WebViewTest, NoWorkerToBeHadFailsTheLoad) {
    auto shared = kit::WebView::loadingPool();
    // loadingPool() returns a reference, so this swaps the pool for the loads that follow. Its one
    // worker cannot start: the factory throws what std::thread throws when the system has no
    // thread to give.
    kit::WebView::loadingPool() =
        std::make_shared<kit::WorkerPool>(1, [](std::function<void()>) -> std::thread {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        });
    kit::WebRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/vt/hdxq.html";
    request.cachePolicy = kit::WebRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    web->loadRequest(request);
    // Kept rather than asserted here: ASSERT_TRUE leaves the test at once and would skip putting
    // the old pool back.
    const bool ended = waitForLoad();
    kit::WebView::loadingPool() = shared;
    ASSERT_TRUE(ended);
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "fail"));
    EXPECT_EQ(cacheControl, "");  // nothing reached the server
}

// One loading worker held by a trickling page: the page queued behind it when the network goes
// off fails as a new load would, and never reaches its server.
TEST_F(WebViewTest, APageQueuedWhenTheNetworkGoesOffFailsWithoutReachingItsServer) {
    auto shared = kit::WebView::loadingPool();
    // With a single worker, the trickling page takes it and the next one has to queue. The
    // trickling view has no delegate, so its calls stay out of the log.
    kit::WebView::loadingPool() = std::make_shared<kit::WorkerPool>(1);
    auto trickling = std::make_shared<kit::WebView>();
    kit::WebRequest held;
    held.url = "http://127.0.0.1:" + std::to_string(port) + "/trickle";
    trickling->loadRequest(held);
    kit::WebRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/vt/hdxq.html";
    request.cachePolicy = kit::WebRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    web->loadRequest(request);

    // The order matters: closing the hostile routes frees the worker, and with the network still
    // on it could then fetch the queued page.
    kit::PhoneNetwork::shared().setOnline(false);
    hostile.close();
    const bool ended = waitForLoad();
    kit::WebView::loadingPool() = shared;
    ASSERT_TRUE(ended);
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "fail"));
    EXPECT_EQ(cacheControl, "");
}

// The page's answer is kept by the phone's network: the time-out comes by the run loop's clock,
// the answer let through after it changes nothing, and a page answered in time is not failed later.
TEST_F(WebViewTest, APageThatNeverAnswersFailsAtItsTimeOutByTheRunLoopsClock) {
    kit::PhoneNetwork::shared().hold("page");
    kit::WebRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/vt/hdxq.html";
    request.cachePolicy = kit::WebRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutInterval = 15;
    web->loadRequest(request);
    // The answer must already be kept before time moves, so that the time-out alone can end the
    // load.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([] { return kit::PhoneNetwork::shared().keptCount() == 1; }));

    kit::RunLoop::main().advance(14.9);
    EXPECT_TRUE(web->isLoading());
    kit::RunLoop::main().advance(0.1);
    EXPECT_FALSE(web->isLoading());
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "fail"));

    kit::PhoneNetwork::shared().release("page");
    kit::RunLoop::main().runOnce();
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "fail"));
    EXPECT_EQ(web->pageContent(), "");

    web->reload();
    ASSERT_TRUE(waitForLoad());
    // Going 16 s on passes the 15 s of the reloaded request; a timer still pending from the
    // answered load would add a fail after the finish.
    kit::RunLoop::main().advance(16);
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "fail", "start", "finish"));
}

TEST_F(WebViewTest, HtmlStringFinishesOnTheRunLoopAndANewerLoadWins) {
    // Each call reports its start at once, but the finish waits for a turn of the loop. The newer
    // call supersedes the older, whose finish is not reported: two starts, one finish.
    web->loadHTMLString("<b>old</b>");
    web->loadHTMLString("<b>new</b>");
    EXPECT_TRUE(web->isLoading());
    kit::RunLoop::main().runOnce();
    EXPECT_EQ(web->pageContent(), "<b>new</b>");
    EXPECT_THAT(log->calls, ::testing::ElementsAre("start", "start", "finish"));
}

}  // namespace
