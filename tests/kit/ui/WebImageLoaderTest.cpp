#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <httplib.h>

#include "HostileRoutes.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/LoaderLimits.h"
#include "kit/ui/TableView.h"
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
        server_.Get("/run.jpg", [this, jpeg](const httplib::Request& request, httplib::Response& response) {
            ++hits_;
            {
                std::lock_guard lock(askedMutex_);
                asked_.push_back(request.get_param_value("p"));
            }
            response.set_content(jpeg, "image/jpeg");
        });
        // Answers once the test lets it go: the worker fetching it is busy until then.
        server_.Get("/held.jpg", [this, jpeg](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(heldMutex_);
            const int round = heldRound_;
            ++heldHits_;
            heldChanged_.notify_all();
            heldChanged_.wait_for(lock, std::chrono::seconds(30), [&] { return heldRound_ != round; });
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
        letHeldGo();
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

    // The values of `p` of the pictures the server was asked for, in order.
    std::vector<std::string> asked() {
        std::lock_guard lock(askedMutex_);
        return asked_;
    }
    int timesAsked(const std::string& name) {
        const std::vector<std::string> all = asked();
        return static_cast<int>(std::ranges::count(all, name));
    }

    // Each worker of the loader fetches a held picture, so what is asked next waits in its queue.
    void keepWorkersBusy(std::size_t workers, WebImageLoader& loader = WebImageLoader::shared()) {
        for (std::size_t worker = 0; worker < workers; ++worker) {
            loader.load(url("/held.jpg?" + std::to_string(worker)), [](std::shared_ptr<Image>) {});
        }
        RunLoop::main().runOnce();
        std::unique_lock lock(heldMutex_);
        ASSERT_TRUE(heldChanged_.wait_for(lock, std::chrono::seconds(30), [&] {
            return heldHits_ == static_cast<int>(workers);
        })) << "the workers did not all take a held picture within 30 s";
        heldHits_ = 0;
    }
    void letHeldGo() {
        std::lock_guard lock(heldMutex_);
        ++heldRound_;
        heldChanged_.notify_all();
    }

    httplib::Server server_;
    HostileRoutes hostile_{server_};
    std::mutex askedMutex_;
    std::vector<std::string> asked_;
    std::mutex heldMutex_;
    std::condition_variable heldChanged_;
    int heldRound_ = 0;
    int heldHits_ = 0;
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

// Rows of a table, each with its picture.
class PictureRows : public TableViewDataSource {
  public:
    PictureRows(std::function<std::string(const std::string&)> url, int rows)
        : rows(rows), url_(std::move(url)) {}
    int numberOfRowsInSection(TableView&, int) override { return rows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath indexPath) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "row");
        }
        cell->imageView()->setImageWithURL(url_(std::to_string(indexPath.row)), nullptr);
        return cell;
    }

    int rows;

  private:
    std::function<std::string(const std::string&)> url_;
};

// Every ending of the wait of a picture in a table's row or alone in a view, while its fetch is
// queued behind busy workers: the fetch is dropped before a worker takes it, and the picture is
// never shown. Net off fails it as a new fetch is failed.
TEST_F(WebImageLoaderTest, APictureLoadEndsWithTheViewThatAskedForIt) {
    enum class Member { Row, Alone };
    enum class Ending { HandedBack, ViewGone, NewPicture, NetOff };
    struct Case {
        const char* name;
        Member member;
        Ending ending;
    };
    const Case cases[] = {
        {"a row gone in a reload, its cell handed back", Member::Row, Ending::HandedBack},
        {"a row's table gone", Member::Row, Ending::ViewGone},
        {"a row's cell given a new picture", Member::Row, Ending::NewPicture},
        {"a row's picture when the network goes off", Member::Row, Ending::NetOff},
        {"a view alone gone", Member::Alone, Ending::ViewGone},
        {"a view alone given a new picture", Member::Alone, Ending::NewPicture},
        {"a view alone's picture when the network goes off", Member::Alone, Ending::NetOff},
    };
    const auto placeholder = Image::solid({1, 1}, Color::rgba(0, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebImageLoader::shared().clearMemory();
        const std::string prefix = std::to_string(&c - cases) + "-";
        keepWorkersBusy(WebImageLoader::defaultWorkers);

        auto holder = std::make_shared<View>(Rect::make(0, 0, 320, 100));
        auto rows = std::make_shared<PictureRows>(
            [&](const std::string& row) { return url("/run.jpg?p=" + prefix + row); }, 100);
        std::shared_ptr<TableView> table;
        std::shared_ptr<ImageView> picture;
        if (c.member == Member::Row) {
            table = std::make_shared<TableView>(Rect::make(0, 0, 320, 100));
            table->dataSource = rows;
            holder->addSubview(table);
            table->reloadData();
            picture = table->cellForRowAtIndexPath({0, 0})->imageView();
        } else {
            picture = std::make_shared<ImageView>();
            holder->addSubview(picture);
            picture->setImageWithURL(url("/run.jpg?p=" + prefix + "0"), placeholder);
        }
        ASSERT_FALSE(picture->isLoadPending());
        RunLoop::main().runOnce();  // offered to the busy workers

        switch (c.ending) {
            case Ending::HandedBack:
                rows->rows = 0;
                table->reloadData();
                break;
            case Ending::ViewGone:
                picture.reset();
                table.reset();
                holder.reset();
                break;
            case Ending::NewPicture:
                picture->setImageWithURL(url("/run.jpg?p=" + prefix + "new"), placeholder);
                break;
            case Ending::NetOff:
                PhoneNetwork::shared().setOnline(false);
                break;
        }
        RunLoop::main().runOnce();  // the turn ends
        letHeldGo();
        ASSERT_TRUE(PendingWork::settle(30));
        PhoneNetwork::shared().setOnline(true);

        EXPECT_EQ(timesAsked(prefix + "0"), 0);
        if (picture && c.ending != Ending::NewPicture) {
            EXPECT_EQ(picture->image(), c.member == Member::Row ? nullptr : placeholder);
        }
        if (c.ending == Ending::NewPicture) {
            EXPECT_EQ(timesAsked(prefix + "new"), 1);
            EXPECT_EQ(picture->image(),
                      WebImageLoader::shared().cachedImage(url("/run.jpg?p=" + prefix + "new")));
        }
    }
}

// One worker, busy: the pictures asked meanwhile are served newest first, where a list stopped.
TEST_F(WebImageLoaderTest, TheNewestPictureAskedIsServedFirst) {
    WebImageLoader loader(1, WebImageLoader::defaultBudgetBytes);
    keepWorkersBusy(1, loader);
    for (const char* name : {"passed", "nearer", "inView"}) {
        loader.load(url("/run.jpg?p=") + name, [](std::shared_ptr<Image>) {});
    }
    RunLoop::main().runOnce();
    letHeldGo();
    ASSERT_TRUE(PendingWork::settle(30));
    EXPECT_EQ(asked(), (std::vector<std::string>{"inView", "nearer", "passed"}));
}

// A fetch a worker has taken that no load waits for any more is given up: the worker is free for
// the next picture before the held answer would come.
TEST_F(WebImageLoaderTest, AFetchOnItsWayThatNoLoadWantsFreesItsWorker) {
    WebImageLoader loader(1, WebImageLoader::defaultBudgetBytes);
    loader.load(url("/held.jpg?a"), [](std::shared_ptr<Image>) {}).cancel();
    RunLoop::main().runOnce();
    WebImageLoader::Ticket unwanted = loader.load(url("/held.jpg?b"), [](std::shared_ptr<Image>) {});
    RunLoop::main().runOnce();
    {
        std::unique_lock lock(heldMutex_);
        ASSERT_TRUE(heldChanged_.wait_for(lock, std::chrono::seconds(30), [&] { return heldHits_ == 1; }));
    }
    unwanted.cancel();
    bool answered = false;
    loader.load(url("/run.jpg?p=next"), [&](std::shared_ptr<Image> image) { answered = image != nullptr; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return answered; }, 10))
        << "the worker still waits for the held answer";
    EXPECT_EQ(asked(), (std::vector<std::string>{"next"}));
}

// The older picture's answer kept by the network until the newer one is shown.
TEST_F(WebImageLoaderTest, ALateOlderPictureNeverReplacesANewerOne) {
    auto picture = std::make_shared<ImageView>();
    PhoneNetwork::shared().hold("picture");
    picture->setImageWithURL(url("/run.jpg?p=older"), nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([] { return PhoneNetwork::shared().keptCount() == 1; }, 30));
    bool newerShown = false;
    picture->setImageWithURL(url("/run.jpg?p=newer"), nullptr,
                             [&](std::shared_ptr<Image> image) { newerShown = image != nullptr; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return newerShown; }, 30));
    const std::shared_ptr<Image> newer = picture->image();

    EXPECT_EQ(PhoneNetwork::shared().release("picture"), 1u);
    ASSERT_TRUE(PendingWork::settle(30));
    EXPECT_EQ(picture->image(), newer);
    EXPECT_EQ(picture->imageURL(), url("/run.jpg?p=newer"));
}

// A picture let go before it left the phone gives the network's hold to the next one asked.
TEST_F(WebImageLoaderTest, AHoldCatchesThePictureAskedAfterOneLetGoUnsent) {
    auto picture = std::make_shared<ImageView>();
    PhoneNetwork::shared().hold("picture");
    picture->setImageWithURL(url("/run.jpg?p=letGo"), nullptr);
    picture->setImage(nullptr);
    RunLoop::main().runOnce();  // the turn ends, the picture unsent
    picture->setImageWithURL(url("/run.jpg?p=held"), nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([] { return PhoneNetwork::shared().keptCount() == 1; }, 30));
    EXPECT_EQ(picture->image(), nullptr);
    EXPECT_EQ(PhoneNetwork::shared().release("picture"), 1u);
    ASSERT_TRUE(PendingWork::settle(30));
    EXPECT_NE(picture->image(), nullptr);
    EXPECT_EQ(asked(), std::vector<std::string>{"held"});
}

}  // namespace
}  // namespace kit
