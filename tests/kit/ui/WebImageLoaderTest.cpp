#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include <httplib.h>

#include "HostileRoutes.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/LoaderLimits.h"
#include "kit/ui/TableViewCell.h"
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
        // A stop before the accept loop runs would leave it running for ever.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    void TearDown() override {
        PhoneNetwork::shared().reset();
        hostile_.close();
        server_.stop();
        listener_.join();
        Log::setSink(previousSink_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Loads and turns the main run loop until the answer arrives; checks it arrives on this thread.
    std::shared_ptr<Image> loadAndWait(const std::string& address,
                                       WebImageLoader& loader = WebImageLoader::shared()) {
        bool answered = false;
        std::shared_ptr<Image> result;
        auto mainThread = std::this_thread::get_id();
        loader.load(address, [&](std::shared_ptr<Image> image) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answered = true;
            result = std::move(image);
        });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return answered; }, 30)) << "no answer within 30 s";
        return result;
    }

    httplib::Server server_;
    HostileRoutes hostile_{server_};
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

// A redirect loop ends after a bounded number of requests, and a picture that trickles is given
// up long before the transfer's time-out: neither holds a worker.
TEST_F(WebImageLoaderTest, ARedirectLoopAndATricklingPictureAreGivenUp) {
    EXPECT_EQ(loadAndWait(url("/loop")), nullptr);
    EXPECT_LE(hostile_.loopHits, LoaderLimits::maximumRedirects + 1);

    LoaderLimits::setStallSeconds(1);
    bool answered = false;
    WebImageLoader::shared().load(url("/trickle"), [&](std::shared_ptr<Image> image) {
        EXPECT_EQ(image, nullptr);
        answered = true;
    });
    const bool givenUp = RunLoop::main().runUntil([&] { return answered; }, 10);
    LoaderLimits::setStallSeconds(LoaderLimits::defaultStallSeconds);
    EXPECT_TRUE(givenUp) << "still waiting for the trickle after 10 s";
}

// A picture whose answer the phone's network keeps is given up when the loader's time-out fires
// on the run loop's clock; its late answer is dropped, and the next load fetches it again.
TEST_F(WebImageLoaderTest, AnAnswerThatNeverComesEndsAtTheTimeOutAndIsDroppedWhenLate) {
    PhoneNetwork::shared().hold("picture");
    int answers = 0;
    auto result = Image::solid({1, 1}, Color::white());
    WebImageLoader::shared().load(url("/run.jpg"), [&](std::shared_ptr<Image> image) {
        ++answers;
        result = std::move(image);
    });
    ASSERT_TRUE(RunLoop::main().runUntil([] { return PhoneNetwork::shared().keptCount() == 1; }, 30));
    RunLoop::main().advance(WebImageLoader::timeoutSeconds - 1);
    EXPECT_EQ(answers, 0);
    RunLoop::main().advance(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(result, nullptr);

    EXPECT_EQ(PhoneNetwork::shared().release("picture"), 1u);
    RunLoop::main().advance(0);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(WebImageLoader::shared().cachedImage(url("/run.jpg")), nullptr);
    EXPECT_TRUE(loadAndWait(url("/run.jpg")));
    EXPECT_EQ(hits_, 2);
}

// A 16 x 8 picture takes 512 bytes decoded: this budget holds two.
constexpr std::size_t twoPictures = 2 * 16 * 8 * 4;

TEST_F(WebImageLoaderTest, TheLeastRecentlyUsedPictureGoesWhenTheBudgetIsFull) {
    WebImageLoader loader(2, twoPictures);
    ASSERT_TRUE(loadAndWait(url("/run.jpg?a"), loader));
    ASSERT_TRUE(loadAndWait(url("/run.jpg?b"), loader));
    ASSERT_TRUE(loader.cachedImage(url("/run.jpg?a")));  // a use: b is now the oldest
    ASSERT_TRUE(loadAndWait(url("/run.jpg?c"), loader));

    EXPECT_TRUE(loader.cachedImage(url("/run.jpg?a")));
    EXPECT_FALSE(loader.cachedImage(url("/run.jpg?b")));
    EXPECT_TRUE(loader.cachedImage(url("/run.jpg?c")));
    EXPECT_EQ(loader.memoryBytes(), twoPictures);

    // A picture larger than the whole budget is handed out but keeps nothing out.
    WebImageLoader tiny(1, 100);
    ASSERT_TRUE(loadAndWait(url("/run.jpg"), tiny));
    EXPECT_FALSE(tiny.cachedImage(url("/run.jpg")));
    EXPECT_EQ(tiny.memoryBytes(), 0u);
}

TEST_F(WebImageLoaderTest, ManyPicturesAreFetchedByTheFewWorkersOfThePool) {
    WebImageLoader loader(2, WebImageLoader::defaultBudgetBytes);
    int answered = 0;
    for (int index = 0; index < 30; ++index) {
        loader.load(url("/run.jpg?" + std::to_string(index)), [&](std::shared_ptr<Image> image) {
            EXPECT_TRUE(image);
            ++answered;
        });
    }
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered == 30; }, 30)) << answered << " answered";
    EXPECT_EQ(hits_, 30);
    EXPECT_LE(loader.workerCount(), 2u);
}

TEST_F(WebImageLoaderTest, AWorkerThatCannotBeStartedIsAFailedLoad) {
    WebImageLoader loader(2, twoPictures, [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    bool answered = false;
    loader.load(url("/run.jpg"), [&](std::shared_ptr<Image> image) {
        EXPECT_EQ(image, nullptr);
        answered = true;
    });
    EXPECT_FALSE(answered);  // in a later turn, as every fetch
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered; }, 30)) << "no answer within 30 s";
    EXPECT_EQ(hits_, 0);
}

TEST_F(WebImageLoaderTest, APictureOfACellInNoTableLoadsWhenTheCellIsPlaced) {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "cell");
    auto picture = std::make_shared<ImageView>();
    cell->contentView()->addSubview(picture);
    auto placeholder = Image::solid({1, 1}, Color::rgba(0, 0, 0));
    bool loaded = false;
    picture->setImageWithURL(url("/run.jpg"), placeholder,
                             [&](std::shared_ptr<Image> image) { loaded = image != nullptr; });
    // Configured for a height or for later: nothing is fetched yet.
    EXPECT_TRUE(picture->isLoadPending());
    EXPECT_EQ(picture->image(), placeholder);

    auto table = std::make_shared<View>();
    table->addSubview(cell);
    EXPECT_FALSE(picture->isLoadPending());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return loaded; }, 30)) << "not loaded within 30 s";
    EXPECT_EQ(picture->image()->pixelWidth(), 16);
    EXPECT_EQ(hits_, 1);

    // In a placed cell, and outside any cell, a picture loads at once.
    auto alone = std::make_shared<ImageView>();
    alone->setImageWithURL(url("/run.jpg"), placeholder);
    EXPECT_FALSE(alone->isLoadPending());
    EXPECT_NE(alone->image(), placeholder);  // from memory
}

// A picture set directly over one of a web address (a logo just chosen), loaded or still on its
// way, is no longer named by that address.
TEST_F(WebImageLoaderTest, APictureSetDirectlyIsNotNamedByTheAddressItReplaced) {
    const auto chosen = Image::solid({2, 2}, Color::rgba(0, 0, 0));
    for (const bool loadedFirst : {true, false}) {
        auto picture = std::make_shared<ImageView>();
        bool loaded = false;
        picture->setImageWithURL(url("/run.jpg?" + std::to_string(loadedFirst)), nullptr,
                                 [&](const std::shared_ptr<Image>&) { loaded = true; });
        if (loadedFirst) {
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return loaded; }, 30)) << "not loaded within 30 s";
        }
        picture->setImage(chosen);

        EXPECT_EQ(picture->image(), chosen) << loadedFirst;
        EXPECT_EQ(picture->displayText(), "") << loadedFirst;
        EXPECT_EQ(picture->imageURL(), "") << loadedFirst;
    }
}

}  // namespace
}  // namespace kit
