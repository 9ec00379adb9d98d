#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include <httplib.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/WebImageLoader.h"

namespace kit {
namespace {

class WebImageLoaderTest : public testing::Test {
  protected:
    void SetUp() override {
        RunLoop::main().reset(std::make_shared<ManualClock>());
        WebImageLoader::shared().clearMemory();
        previousSink_ = Log::setSink([](std::string_view) {});

        auto bytes = JpegCodec::encode(*Image::solid({16, 8}, Color::rgba(0.2, 0.4, 0.8)), 0.9);
        std::string jpeg(bytes.begin(), bytes.end());
        server_.Get("/run.jpg", [this, jpeg](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.set_content(jpeg, "image/jpeg");
        });
        server_.Get("/page.html", [this](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.set_content("<html></html>", "text/html");
        });
        server_.Get("/gone.jpg", [this, jpeg](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.status = 404;
            response.set_content(jpeg, "image/jpeg");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // Bound means listening: connections queue until the accept loop starts.
        listener_ = std::thread([this] { server_.listen_after_bind(); });
    }
    void TearDown() override {
        server_.stop();
        listener_.join();
        Log::setSink(previousSink_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Loads and turns the main run loop until the answer arrives; checks it arrives on this thread.
    std::shared_ptr<Image> loadAndWait(const std::string& address) {
        bool answered = false;
        std::shared_ptr<Image> result;
        auto mainThread = std::this_thread::get_id();
        WebImageLoader::shared().load(address, [&](std::shared_ptr<Image> image) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answered = true;
            result = std::move(image);
        });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return answered; }, 30)) << "no answer within 30 s";
        return result;
    }

    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    Log::Sink previousSink_;
};

TEST_F(WebImageLoaderTest, FetchesAndDecodesOnceThenAnswersFromMemory) {
    auto image = loadAndWait(url("/run.jpg"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 16);
    EXPECT_EQ(image->pixelHeight(), 8);
    EXPECT_EQ(hits_, 1);

    std::shared_ptr<Image> again;
    WebImageLoader::shared().load(url("/run.jpg"), [&](std::shared_ptr<Image> cached) { again = cached; });
    EXPECT_EQ(again, image);  // at once, without a turn of the loop
    EXPECT_EQ(hits_, 1);

    WebImageLoader::shared().clearMemory();
    EXPECT_EQ(WebImageLoader::shared().cachedImage(url("/run.jpg")), nullptr);
    ASSERT_TRUE(loadAndWait(url("/run.jpg")));
    EXPECT_EQ(hits_, 2);
}

TEST_F(WebImageLoaderTest, LoadsOfAUrlOnItsWayShareOneFetch) {
    std::shared_ptr<Image> first, second;
    int answers = 0;
    WebImageLoader::shared().load(url("/run.jpg"), [&](std::shared_ptr<Image> image) {
        first = image;
        ++answers;
    });
    WebImageLoader::shared().load(url("/run.jpg"), [&](std::shared_ptr<Image> image) {
        second = image;
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers == 2; }, 30)) << "not both answers within 30 s";
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(hits_, 1);
}

TEST_F(WebImageLoaderTest, FailuresGiveNullAndAreNotRemembered) {
    struct Case {
        std::string address;
        int hitsPerLoad;
    };
    const Case cases[] = {
        {url("/gone.jpg"), 1},        // an error status, whatever the body
        {url("/page.html"), 1},       // not a JPEG
        {url("/nowhere.jpg"), 0},     // no handler: the server's own 404
        {"file:///etc/hostname", 0},  // only the web's protocols
        {"", 0},
    };
    for (const auto& c : cases) {
        int before = hits_;
        EXPECT_EQ(loadAndWait(c.address), nullptr) << c.address;
        EXPECT_EQ(loadAndWait(c.address), nullptr) << c.address;
        EXPECT_EQ(hits_ - before, 2 * c.hitsPerLoad) << c.address;
    }
}

}  // namespace
}  // namespace kit
