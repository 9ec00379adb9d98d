/*
 * Checks the script-driven phone from the outside: error reports, process life cycle, the
 * simulated clock, network waits, screenshots and the parsing of event lines. The fixture's run
 * passes script text to EventScript, which acts on the phone, writes echoes, errors and screens to
 * output and returns the number of errors. Tests mix scripts with direct use of the run loop,
 * timers and HttpTransfer, all sharing one main clock that waits move forward. Several runs in one
 * test continue on the same phone, so a launch in the first still counts in the next. The
 * EventLine tests need no phone.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EventLine.h"
#include "EventScript.h"
#include "Phone.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/PngCodec.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"
#include "net/HttpTransfer.h"
#include "net/XmlCommand.h"
#include "tests/support/Device.h"

namespace {

// A phone on the test's sandbox and settings, driven by scripts as appsim drives it.
class AppSimTest : public ::testing::Test {
  protected:
    std::size_t run(const std::string& script) {
        std::istringstream in(script);
        // Each run starts with empty output and counts its lines from 1 again, while the phone
        // keeps its state from the run before.
        output.str("");
        return EventScript(phone, output).run(in);
    }

    // Declared ahead of phone, so it is built first and destroyed last, and outlives the phone
    // that runs on it.
    Device device;
    Phone phone;
    std::ostringstream output;
};

TEST_F(AppSimTest, AnEventThatCannotBeCarriedOutIsReportedWithItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Blank lines count towards the line number, as the third case shows. The order of checks
    // shows too: on the same screen tab 3 fails for want of a tab frame but tab 4 for its number,
    // and a malformed weibo gets its usage even with no application running.
    const Case cases[] = {
        {"frobnicate", "error: line 1: unknown event frobnicate"},
        {"tap loginBtn", "error: line 1: the application is not running"},
        {"launch\n\ntap nowhere", "error: line 3: no control named nowhere"},
        {"launch\ntab 3", "error: line 2: no tab frame on screen"},
        {"launch\ntab 4", "error: line 2: no tab 4"},
        {"launch\nback", "error: line 2: nothing to go back to"},
        {"launch\nlaunch", "error: line 2: the application is already running"},
        {"launch\ntype tfUserPhone", "error: line 2: usage: type NAME TEXT"},
        {"wait soon", "error: line 1: cannot wait soon seconds"},
        {"fix north 0", "error: line 1: not a position fix: north 0"},
        {"steps many", "error: line 1: not a step count: many"},
        {"push [1]", "error: line 1: the push is not a JSON object"},
        {"app icq 1", "error: line 1: no application icq"},
        {"app wechat 2", "error: line 1: usage: app wechat|qq|alipay 0|1 | app wechat|qq old"},
        {"weibo", "error: line 1: usage: weibo send|cancel | weibo grant|deny"},
        {"weibo like", "error: line 1: usage: weibo send|cancel | weibo grant|deny"},
        {"weibo send", "error: line 1: the application is not running"},
    };
    for (const Case& c : cases) {
        // Each case starts on a phone whose application is not running.
        Phone fresh;
        std::istringstream in(c.script);
        std::ostringstream out;
        EXPECT_EQ(EventScript(fresh, out).run(in), 1u) << c.script;
        EXPECT_NE(out.str().find(std::string(c.error) + "\n"), std::string::npos) << c.script << "\n"
                                                                                  << out.str();
    }
}

TEST_F(AppSimTest, ACleanScriptEchoesItsEventsAndPrintsTheScreenUntilQuit) {
    // Quit ends the script, so the unknown event after it is neither echoed nor counted as an
    // error.
    EXPECT_EQ(run("# a new phone\nlaunch   # start it\nscreen\nquit\nfrobnicate\n"), 0u);
    std::string shown = output.str();
    // A search from the end limited to position 0 is a test for a prefix. The comment line and the
    // trailing comment must be missing from the echo.
    EXPECT_EQ(shown.rfind("> launch\n> screen\nscreen ", 0), 0u) << shown;
    EXPECT_NE(shown.find("> quit\n"), std::string::npos);
    EXPECT_EQ(shown.find("frobnicate"), std::string::npos);
}

TEST_F(AppSimTest, RelaunchDropsTheProcessButKeepsTheSandboxAndTheTime) {
    ASSERT_EQ(run("launch"), 0u);
    // Held weakly, so that the test itself does not keep the old screen alive and its expiry shows
    // that the relaunch let go of it.
    std::weak_ptr<kit::ViewController> oldRoot = kit::Application::shared().keyWindow()->rootViewController();
    ASSERT_FALSE(oldRoot.expired());
    // Due at 60 s, well within the 120 s waited after the relaunch, so it would fire and fail the
    // test if it survived.
    auto pending = kit::Timer::scheduled(
        60, false, [](kit::Timer&) { FAIL() << "a timer of the killed process fired"; });
    // As an earlier login leaves it.
    kit::UserDefaults::standardUserDefaults().setBool("IsUserLogin", true);
    double before = kit::RunLoop::main().now();

    // A phone nobody is logged in on has no tab frame, so tab 3 succeeding shows that the login
    // flag outlived the old process.
    EXPECT_EQ(run("relaunch\ntab 3\nwait 120"), 0u) << output.str();
    EXPECT_TRUE(oldRoot.expired());
    EXPECT_GE(kit::RunLoop::main().now(), before + 120);
}

// A server that takes its time over every answer, as a loaded machine does.
class SlowServer {
  public:
    // Real time, not the phone's: the server's thread truly sleeps this long.
    static constexpr auto delay = std::chrono::milliseconds(400);

    SlowServer() {
        server_.Post(".*", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(delay);
            response.set_content("<rs><rt>0</rt></rs>", "text/xml");
        });
        // Bound before the thread starts, so the port is known and url() is usable as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~SlowServer() {
        // Stopping makes the listening call return; without it the join would wait for ever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/command"; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A request as the transport sends it; the time of its answer on the phone's clock, once taken.
std::shared_ptr<std::optional<double>> send(const std::string& url) {
    // Shared with the callback, which may run after this function has returned. It stays empty
    // until then, so callers can tell unanswered from answered.
    auto answeredAt = std::make_shared<std::optional<double>>();
    UrlRequest request;
    request.url = url;
    request.method = "POST";
    request.body = XmlCommand("ping").text();
    // The response itself is ignored: the stamp tells when the callback ran, not whether the
    // request succeeded.
    HttpTransfer::start(request, [answeredAt](HttpResponse) { *answeredAt = kit::RunLoop::main().now(); });
    return answeredAt;
}

std::string commandUrl(FakeServer& server) {
    return server.baseUrl() + FakeServer::commandPath;
}

TEST_F(AppSimTest, WaitTakesEveryAnswerHoweverLongTheServerTakes) {
    SlowServer slow;
    ASSERT_EQ(run("launch"), 0u);
    const double start = kit::RunLoop::main().now();
    auto answeredAt = send(slow.url());
    // No simulated time passes, yet the wait must last the server's 400 ms of real time, or the
    // answer would still be empty below.
    EXPECT_EQ(run("wait 0"), 0u) << output.str();
    EXPECT_EQ(*answeredAt, start);
}

TEST_F(AppSimTest, BetweenWaitsTheClockStandsAndNoAnswerIsTaken) {
    device.server().reply("ping", FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_EQ(run("launch"), 0u);
    auto answeredAt = send(commandUrl(device.server()));
    // The answer has come back to the phone...
    ASSERT_TRUE(device.waitFor([] {
        kit::PendingWork::Counts counts = kit::PendingWork::counts();
        return counts.unsent == 0 && counts.awaitingReply == 0;
    }));
    // ...and is taken only when time passes.
    EXPECT_EQ(run("screen"), 0u);
    EXPECT_FALSE(*answeredAt);
    EXPECT_EQ(run("wait 0"), 0u);
    EXPECT_TRUE(*answeredAt);
}

TEST_F(AppSimTest, ARequestATimerSendsIsAnsweredAtTheInstantItWasSent) {
    device.server().reply("ping", FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_EQ(run("launch"), 0u);
    const double start = kit::RunLoop::main().now();
    // Set by the timer's callback, so a null pointer afterwards means the timer never fired, while
    // an empty optional means the request went unanswered.
    std::shared_ptr<std::optional<double>> answeredAt;
    auto timer =
        kit::Timer::scheduled(5, false, [&](kit::Timer&) { answeredAt = send(commandUrl(device.server())); });
    EXPECT_EQ(run("wait 10"), 0u) << output.str();
    ASSERT_TRUE(answeredAt);
    // The wait goes on to start + 10, so a stamp of start + 5 shows that the clock stood still
    // while the answer was on its way.
    EXPECT_EQ(*answeredAt, start + 5);
}

TEST_F(AppSimTest, ARequestTheServerHoldsTimesOutOnTheClockWithoutHoldingTheScript) {
    device.server().reply("phoneLogin", FakeReply::stall());
    // The first wait must end without an error although the login is unanswered: a request the
    // server is known to hold does not block the script.
    ASSERT_EQ(run("launch\ntap btnTabLogin\ntype tfUserPhone 13800138000\ntype tfUserPassword runner123\n"
                  "tap loginBtn\nwait 1\nscreen"),
              0u)
        << output.str();
    EXPECT_EQ(output.str().find("overlay \"网络不给力\""), std::string::npos) << output.str();
    // By now 16 s have passed since the tap, so the request's timeout must fall after 1 s and by
    // 16 s.
    ASSERT_EQ(run("wait 15\nscreen"), 0u) << output.str();
    EXPECT_NE(output.str().find("overlay \"网络不给力\""), std::string::npos) << output.str();
    // Let go after both screens are checked, so the overlay cannot have come from a late answer.
    device.server().releaseStalled();
}

TEST_F(AppSimTest, AnAnswerThatNeverComesIsAnErrorAtTheBound) {
    device.server().reply("ping", FakeReply::stall());
    ASSERT_EQ(run("launch"), 0u);
    // The server keeps the request without saying it holds it.
    kit::PendingWork::HeldCount held = kit::PendingWork::setHeldByServer(nullptr);
    phone.setSettleBound(0.5);
    send(commandUrl(device.server()));
    // The checks here are EXPECT, not ASSERT, so that a failure still reaches the lines that
    // restore the hook and release the server.
    EXPECT_EQ(run("wait 1"), 1u);
    EXPECT_NE(
        output.str().find("error: line 1: the network did not settle within 0.5 s: 0 requests or loads not "
                          "yet sent, 1 request awaiting its reply\n"),
        std::string::npos)
        << output.str();
    kit::PendingWork::setHeldByServer(std::move(held));
    device.server().releaseStalled();
}

TEST_F(AppSimTest, InTheBackgroundTimersWaitAndComeBackOnceInFront) {
    ASSERT_EQ(run("launch"), 0u);
    int polls = 0;
    // Every 5 s, so the 10 s that follow bring two polls. The 60 s in the background would bring
    // twelve more, but none of them may run.
    auto poll = kit::Timer::scheduled(5, true, [&](kit::Timer&) { ++polls; });
    ASSERT_EQ(run("wait 10"), 0u);
    EXPECT_EQ(polls, 2);
    ASSERT_EQ(run("background\nwait 60"), 0u);
    EXPECT_EQ(polls, 2);
    // The polls missed meanwhile are one, then the pace goes on.
    ASSERT_EQ(run("foreground"), 0u);
    // Twelve missed polls are made up by a single one, 2 + 1 = 3, as soon as the application is in
    // front; 5 s later comes the fourth.
    EXPECT_EQ(polls, 3);
    ASSERT_EQ(run("wait 5"), 0u);
    EXPECT_EQ(polls, 4);
    // The callback refers to the local count, so the repeating timer must not outlive this test.
    poll->invalidate();
}

// Where a view stands on the screen, in points.
kit::Rect rectOnScreen(const kit::View& view) {
    kit::Rect rect = view.frame();
    for (const kit::View* parent = view.superview(); parent; parent = parent->superview()) {
        // A parent's bounds origin shifts its content the other way: with a frame at y 100 and
        // bounds from y 30, a child at y 50 stands at 50 + 70 = 120.
        rect = rect.offsetBy(parent->frame().minX() - parent->bounds().minX(),
                             parent->frame().minY() - parent->bounds().minY());
    }
    return rect;
}

// The login screen at the screen's scale, its phone field showing its placeholder in ink.
TEST_F(AppSimTest, ShotWritesThePhoneScreenAsAPng) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "appsim-shot.png";
    ASSERT_EQ(run("launch\nshot " + file.string()), 0u) << output.str();
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto picture = kit::PngCodec::decode(bytes);
    ASSERT_TRUE(picture);
    const kit::Screen& screen = kit::Screen::mainScreen();
    EXPECT_EQ(picture->pixelWidth(), static_cast<int>(screen.width() * screen.scale()));
    EXPECT_EQ(picture->pixelHeight(), static_cast<int>(screen.height() * screen.scale()));

    kit::View* field = phone.ui().find("tfUserPhone");
    ASSERT_NE(field, nullptr);
    const kit::Rect area = rectOnScreen(*field);
    // Sampled two pixels inside the right edge at mid-height, which must be free of text for the
    // count below to mean anything. Points become pixels by a factor of 2, so this relies on that
    // screen scale.
    const kit::Pixel background =
        picture->pixel(static_cast<int>(area.maxX() * 2) - 2, static_cast<int>(area.midY() * 2));
    int inked = 0;
    for (int y = static_cast<int>(area.minY() * 2); y < static_cast<int>(area.maxY() * 2); ++y) {
        for (int x = static_cast<int>(area.minX() * 2); x < static_cast<int>(area.maxX() * 2); ++x) {
            // The comparison adds 1 for each pixel that differs from the sample; a field of one
            // even colour would give 0.
            inked += picture->pixel(x, y) != background;
        }
    }
    EXPECT_GT(inked, 200);
    std::filesystem::remove(file);
}

TEST_F(AppSimTest, AShotThatCannotBeWrittenIsAnError) {
    // The failed write does not stop the script, so the shot without a file name is counted as the
    // second error.
    EXPECT_EQ(run("launch\nshot /no/such/folder/x.png\nshot"), 2u);
    EXPECT_NE(output.str().find("error: line 2: cannot write /no/such/folder/x.png\n"), std::string::npos)
        << output.str();
    EXPECT_NE(output.str().find("error: line 3: usage: shot FILE.png\n"), std::string::npos) << output.str();
}

TEST(EventLineTest, SplitsWordsKeepsFreeTextAndDropsComments) {
    // A line with nothing to do gives no event at all rather than an empty one.
    EXPECT_FALSE(EventLine::parse("   # only a comment"));
    EXPECT_FALSE(EventLine::parse(""));

    // A hash starts a comment after a space but not inside a word: 5k#daily stays whole while the
    // sign's remark goes.
    auto typed = EventLine::parse("  type tfSign  runs 5k#daily  # the sign");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->event(), "type");
    EXPECT_EQ(typed->argument(0), "tfSign");
    // Skips the event and one argument, then keeps the spaces within the text but not those around
    // it.
    EXPECT_EQ(typed->textAfter(1), "runs 5k#daily");

    // Quotes, braces and the hash after the 7 must come through unchanged, since this text is
    // parsed as JSON later.
    auto push = EventLine::parse("push {\"type\":21,\"msg\":{\"userId\":\"7#\"}}");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->textAfter(0), "{\"type\":21,\"msg\":{\"userId\":\"7#\"}}");

    auto fix = EventLine::parse("fix 31.2304 121.4737 5x");
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->number(0), 31.2304);
    // A number must fill its whole argument: 5x is refused, not read as 5.
    EXPECT_FALSE(fix->number(2));
}

}  // namespace
