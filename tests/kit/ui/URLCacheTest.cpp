/*
 * Checks when a web view takes a page from the shared URL cache and when it goes to the server. A
 * local HTTP server on its own thread numbers its answers, and load() runs the main loop until the
 * view is done and returns the page. The text then tells which visit it came from, and the visit
 * counter tells whether the server was asked at all.
 */
#include "kit/ui/URLCache.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "UiTestFixture.h"
#include "kit/ui/WebView.h"

namespace {

using Policy = kit::WebRequest::CachePolicy;

// Each GET of /page answers with its own visit number, so a page served from the cache shows.
class URLCacheTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The cache is shared by the process, so a page kept by an earlier test could be served
        // here.
        kit::URLCache::sharedURLCache().removeAllCachedResponses();
        server.Get("/page", [this](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            // An answer with an error status counts as a visit too.
            response.set_content("visit " + std::to_string(++visits), "text/html");
        });
        // The port is bound before the thread starts, so it is known here and no fixed port can
        // clash.
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        // A load must not start before the server accepts connections.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    void TearDown() override {
        // The listening thread returns only after stop(), so joining first would wait for good.
        // The thread must be joined before its member is destroyed.
        server.stop();
        serving.join();
        kit::URLCache::sharedURLCache().removeAllCachedResponses();
        UiTest::TearDown();
    }
    std::string load(Policy policy) {
        kit::WebRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port) + "/page";
        request.cachePolicy = policy;
        web->loadRequest(request);
        EXPECT_TRUE(kit::RunLoop::main().runUntil([this] { return !web->isLoading(); }, 30.0))
            << "the page did not load within 30 s";
        return web->pageContent();
    }

    httplib::Server server;
    std::thread serving;
    int port = 0;
    // The server's thread and the test's thread both use these two, hence the atomics.
    std::atomic<int> visits = 0;
    std::atomic<int> status = 200;
    std::shared_ptr<kit::WebView> web = std::make_shared<kit::WebView>();
};

struct PolicyCase {
    const char* name;
    Policy policy;
    // The page a second load gives, and below it the visits the server has seen by then.
    std::string secondPage;
    int visits;
};

class URLCachePolicyTest : public URLCacheTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(URLCachePolicyTest, ASecondLoadOfTheSamePage) {
    // This load fills the cache; the policy under test governs the second one only.
    ASSERT_EQ(load(Policy::UseProtocolCachePolicy), "visit 1");
    EXPECT_EQ(load(GetParam().policy), GetParam().secondPage);
    EXPECT_EQ(visits, GetParam().visits);
    // A page from the cache brings its status with it.
    EXPECT_EQ(web->statusCode(), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, URLCachePolicyTest,
    ::testing::Values(
        PolicyCase{"DefaultIsServedFromTheCache", Policy::UseProtocolCachePolicy, "visit 1", 1},
        PolicyCase{"CacheElseLoadIsServedFromTheCache", Policy::ReturnCacheDataElseLoad, "visit 1", 1},
        PolicyCase{"IgnoringLocalDataFetchesAgain", Policy::ReloadIgnoringLocalCacheData, "visit 2", 2},
        PolicyCase{"IgnoringAllCachedDataFetchesAgain", Policy::ReloadIgnoringLocalAndRemoteCacheData,
                   "visit 2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLCacheTest, AFetchIgnoringTheCacheStillRefreshesIt) {
    load(Policy::UseProtocolCachePolicy);
    // Visit 2 is fetched past the cache but stored in it, replacing visit 1, so the third load
    // gives "visit 2" without a third visit.
    load(Policy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(load(Policy::UseProtocolCachePolicy), "visit 2");
    EXPECT_EQ(visits, 2);
}

TEST_F(URLCacheTest, EmptyingTheCacheForcesANewFetch) {
    load(Policy::UseProtocolCachePolicy);
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    EXPECT_EQ(load(Policy::UseProtocolCachePolicy), "visit 2");
    EXPECT_EQ(visits, 2);
}

TEST_F(URLCacheTest, AnErrorPageIsNotKept) {
    status = 500;
    // This failed load is visit 1. Had it been kept, the next load would show it instead of asking
    // again.
    load(Policy::UseProtocolCachePolicy);
    status = 200;
    EXPECT_EQ(load(Policy::UseProtocolCachePolicy), "visit 2");
    EXPECT_EQ(visits, 2);
}

}  // namespace
