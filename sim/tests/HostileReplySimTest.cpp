/*
 * Feeds the scripted phone replies that cannot be used as they come and checks that its screens
 * stay usable: a record nested very deep, a web page in place of a week, a body without an end,
 * and logins answered without a usable code. The endless body comes from an HTTP server run by the
 * test itself, to which server.baseUrl is pointed before the login; the other replies are canned
 * ones, set before the script that fetches them. The checks then read the screen dump, the
 * commands received or the stored user.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedPhone.h"
#include "kit/foundation/Settings.h"
#include "store/ZQFileCenter.h"
#include "tests/support/UnusableCodeReply.h"
#include "ui/ZQShowMessage.h"

namespace {

// The peak resident memory of this process, from the kernel's own count.
std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            // Skips the six characters of the label; stoul passes over the blanks and stops at the
            // unit. The kernel counts in kB, so a line of 2048 kB gives 2097152 bytes.
            return std::stoul(line.substr(6)) * 1024;
        }
    }
    return 0;
}

// A server whose every answer is a body that never ends, as far as the client is concerned: it
// stops only when the client hangs up, or after a bound that a sane client never reaches.
class EndlessServer {
  public:
    EndlessServer() {
        server_.Post(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/xml", [](std::size_t offset, httplib::DataSink& sink) {
                    static const std::string chunk = "<rs><rt>0</rt><pad>" + std::string(64 * 1024, 'a');
                    // Called again and again with a growing offset, each call sending one more
                    // chunk. Returning false breaks the response off, and as the sink is never
                    // told that it is done, the body has no proper end.
                    return offset < boundBytes && sink.write(chunk.data(), chunk.size());
                });
        });
        // Binding happens here and not in the thread, so that the port is known and baseUrl() is
        // valid once the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EndlessServer() {
        // stop() makes listen_after_bind return; without it the join would wait forever, and
        // without the join the destruction of a running thread would terminate the process.
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    // 1 GiB, twice the 512 MiB the test allows, so a client that kept the whole body would exceed
    // that limit before the server gave up.
    static constexpr std::size_t boundBytes = std::size_t{1} << 30;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

class HostileReplySimTest : public ::testing::Test, protected ScriptedPhone {};

TEST_F(HostileReplySimTest, ADeeplyNestedTrackLeavesTheDetailsScreenUsable) {
    FakeServer& server = device.server();
    server.reply("phoneLogin",
                 FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
    server.reply(
        "getWeekSportsDiary",
        FakeReply::xml("<rs><item><rt>0</rt><sportId>9001</sportId><userId>1001</userId>"
                       "<distance>2510</distance><yearTime>2016-05-02</yearTime>"
                       "<startRunTime>07:01:00</startRunTime><runTime>00:14:00</runTime></item></rs>"));
    const int depth = 20000;
    // The brackets balance, so the record is well formed and its depth is the one thing unusual
    // about it: 20000 opening and 20000 closing ones.
    server.reply("getRecordBySportId", FakeReply::xml("<rs><rt>0</rt><record>" + std::string(depth, '[') +
                                                      std::string(depth, ']') + "</record></rs>"));

    run(loginScript);
    run("tab 3\nrow tableView 1 1\nwait 1\nrow tableView 0\nwait 1\n");
    // Shows that the record was really asked for; otherwise the checks below could pass without
    // the nested reply ever being sent.
    ASSERT_TRUE(server.waitForCommands("getRecordBySportId"));
    std::string shown = run("wait 1\nscreen\n");
    EXPECT_NE(shown.find("screen RecordDetailsViewController"), std::string::npos) << shown;

    shown = run("back\nwait 1\nscreen\n");
    EXPECT_NE(shown.find("screen SportRecordViewController"), std::string::npos) << shown;
}

// A maintenance page in XHTML is no week: the diary keeps its week's rows, and the next tap moves on
// from that week.
TEST_F(HostileReplySimTest, AMaintenancePageLeavesTheDiarysWeekShown) {
    FakeServer& server = device.server();
    server.reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId></rs>"));
    server.reply("getWeekSportsDiary",
                 FakeReply::xml("<rs><item><rt>0</rt><sportId>9001</sportId><distance>2510</distance>"
                                "<yearTime>2016-05-02</yearTime><startRunTime>07:01:00</startRunTime>"
                                "<runTime>00:14:00</runTime></item></rs>"));
    run(loginScript);
    run("tab 3\nrow tableView 1 1\nwait 1\n");
    server.reply("getWeekSportsDiary",
                 FakeReply::xml("<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
                                "<p>系统维护中</p></body></html>"));
    std::string shown = run("tap btnLeft\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen SportRecordViewController")) << shown;
    EXPECT_NE(shown.find("2016-05-02"), std::string::npos) << shown;

    server.reply("getWeekSportsDiary", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run("tap btnLeft\nwait 1\n");
    // The first opening asks for page 0 and the first tap for page 1. As the web page did not
    // count as a week, the diary is still at 0, and the second tap asks for 1 again, not 2.
    EXPECT_EQ(server.fieldValues("getWeekSportsDiary", "page"), (std::vector<std::string>{"0", "1", "1"}));
}

TEST_F(HostileReplySimTest, AnEndlessReplyEndsInAFailureWellUnderHalfAGigabyte) {
    EndlessServer endless;
    kit::Settings::shared().set("server.baseUrl", kit::Value(endless.baseUrl()));

    run(loginScript);
    const auto failureShown = [] {
        auto toasts = ZQShowMessage::toastTexts();
        return std::ranges::find(toasts, "网络不给力") != toasts.end();
    };
    ASSERT_TRUE(device.waitFor(failureShown, 30)) << "the login is still waiting";
    // The peak covers the whole life of the process and does not fall when memory is freed, so a
    // buffer already released by now still counts, as does the use of tests run earlier in the
    // same process.
    EXPECT_LT(peakResidentBytes(), std::size_t{512} << 20);
    std::string shown = run("screen\n");
    EXPECT_NE(shown.find("screen LoginViewController"), std::string::npos) << shown;
}

class UnusableCodeSimTest : public ::testing::TestWithParam<UnusableCodeReply>, protected ScriptedPhone {};

// A server answering without a usable code (a proxy's page, names under a prefix, ...) logs nobody
// in and the runner is told so; the next good answer logs in as usual.
TEST_P(UnusableCodeSimTest, ALoginAnsweredWithoutAUsableCodeIsToldAsRefused) {
    FakeServer& server = device.server();
    server.reply("phoneLogin", GetParam().reply);
    std::string shown = run(std::string(loginScript) + "screen\n");
    EXPECT_TRUE(shows(shown, "screen LoginViewController")) << shown;
    EXPECT_TRUE(shows(shown, "lbTitle label \"登录失败\"")) << shown;
    EXPECT_TRUE(shows(shown, "lbText label \"登录失败\"")) << shown;
    // The alert alone is not enough: a refused login must not leave a user in the store either.
    EXPECT_EQ(ZQFileCenter::sharedFileCenter().loadUserInfo(), nullptr);

    server.reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt><userId>1001</userId></rs>"));
    server.reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // Closes the alert first, then logs in without typing again, relying on the phone number and
    // password left in the fields.
    shown = run("tap btnOK\ntap loginBtn\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen MineViewController")) << shown;
}

INSTANTIATE_TEST_SUITE_P(Replies, UnusableCodeSimTest, ::testing::ValuesIn(UnusableCodeReply::all()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
