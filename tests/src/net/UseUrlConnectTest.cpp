/*
 * Tests one command's way through the transport: it is sent to the fake server, and its delegate
 * hears one result or one failure from the run loop, or nothing after a cancel. The helper builds
 * a command, starts it and returns the connection, while a recording delegate keeps what arrives.
 * Timeouts are reached by advancing the run loop's clock, so a test first waits until the server
 * has the command and only then moves time. Where a second or late answer would be wrong, the test
 * settles outstanding work before it counts calls.
 */
#include "net/ReplyContext.h"
#include "net/UseUrlConnect.h"

#include <gtest/gtest.h>

#include <functional>
#include <system_error>
#include <thread>

#include "NetFixture.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/RunLoop.h"
#include "net/CurlWorkerPool.h"
#include "net/XmlCommand.h"

namespace {

using Dictionary = kit::Value::Dictionary;

class Transport : public NetFixture {
  protected:
    // The operation type doubles as the connect id, so a recorded failure can be compared with the
    // command's name. The delegate current at the time of the call is used, which lets loops
    // replace it before each case.
    std::shared_ptr<UseUrlConnect> send(const std::string& opType,
                                        std::optional<std::string> target = std::nullopt,
                                        double requestTime = 0) {
        auto connect = UseUrlConnect::initConnecWithRequestXml(XmlCommand(opType).field("userId", "7").text(),
                                                               std::move(target), delegate, opType,
                                                               ReplyContext::of(delegate));
        // Must be set before connect is called. Zero selects the default limit of 15 seconds, as
        // the timeout test shows.
        connect->requestTime = requestTime;
        connect->connect();
        return connect;
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

// The target names the element whose content is delivered, so the rt beside it is not part of the
// result. A single item arrives as a dictionary under its own name, not as a list of one.
TEST_F(Transport, DeliversTheSelectedReplyOnTheRunLoopNeverInsideConnect) {
    server->reply("follows",
                  FakeReply::xml("<rs><rt>0</rt><follows><item><userId>9</userId></item></follows></rs>"));
    auto connect = send("follows", "follows");
    // Even a reply that is ready at once waits for a turn of the run loop, so a caller can finish
    // its own setup after connect returns.
    EXPECT_EQ(delegate->calls(), 0u);

    waitFor([&] { return delegate->calls() == 1; });
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0].connectId, "follows");
    EXPECT_EQ(delegate->finished[0].result, kit::Value(Dictionary{{"item", Dictionary{{"userId", "9"}}}}));
    EXPECT_EQ(server->commands("follows").size(), 1u);
}

// A status of 500 does not make a failure by itself; a readable body decides. Without a target the
// result holds what lies inside the root, here rt with the text 3.
TEST_F(Transport, DeliversAnXmlBodyWhateverTheHttpStatus) {
    server->reply("phoneLogin", FakeReply::httpStatus(500, "<rs><rt>3</rt></rs>"));
    auto connect = send("phoneLogin");
    waitFor([&] { return delegate->calls() == 1; });
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0].result, kit::Value(Dictionary{{"rt", "3"}}));
}

TEST_F(Transport, TimesOutOnTheRunLoopClockAndDropsTheLateReply) {
    struct Case {
        double requestTime;
        double expectedSeconds;
    };
    for (Case c : {Case{0, 15}, Case{60, 60}}) {
        SCOPED_TRACE(c.requestTime);
        delegate = std::make_shared<RecordingDelegate>();
        server->reply("slow", FakeReply::stall());
        // The server's record of commands grows over both cases, so the wait is for one more than
        // before. Waiting for a plain count of 1 would be satisfied at once in the second case.
        std::size_t sentBefore = server->commands("slow").size();
        auto connect = send("slow", std::nullopt, c.requestTime);
        ASSERT_TRUE(server->waitForCommands("slow", sentBefore + 1));

        // Stops just short of the limit and then steps just past it: 14.99 and 15.01 seconds for
        // the default, 59.99 and 60.01 for the explicit 60.
        kit::RunLoop::main().advance(c.expectedSeconds - 0.01);
        EXPECT_EQ(delegate->calls(), 0u);
        kit::RunLoop::main().advance(0.02);
        EXPECT_EQ(delegate->failed, std::vector<std::string>{"slow"});

        server->reply("slow", FakeReply::xml("<rs><rt>0</rt></rs>"));
        // The held request is let go after the timeout was reported. The count must stay at 1,
        // since a delegate told of a failure must not hear a result as well.
        server->releaseStalled();
        settle();
        EXPECT_EQ(delegate->calls(), 1u);
    }
}

TEST_F(Transport, CancellingAllEndsEveryCommandInFlightAndNoneAnswers) {
    server->reply("slow", FakeReply::stall());
    auto first = send("slow");
    auto second = send("slow");
    ASSERT_TRUE(server->waitForCommands("slow", 2));
    UseUrlConnect::cancelAllConnects();
    server->reply("slow", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server->releaseStalled();
    settle();
    // Going past the default limit shows that the timeouts were cancelled with the transfers; one
    // left running would report a failure here.
    kit::RunLoop::main().advance(UseUrlConnect::defaultRequestTime + 1);
    EXPECT_EQ(delegate->calls(), 0u);

    server->reply("fast", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto later = send("fast");
    waitFor([&] { return delegate->calls() == 1; });
    EXPECT_EQ(delegate->finished.size(), 1u) << "a command sent afterwards answers as ever";
}

// The delegate is held weakly: a screen the user left goes while its command is in flight.
TEST_F(Transport, CancelledRequestCallsNothing) {
    server->reply("slow", FakeReply::stall());
    auto connect = send("slow");
    ASSERT_TRUE(server->waitForCommands("slow"));

    connect->cancelConnect();
    server->reply("slow", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server->releaseStalled();
    // Twenty seconds is beyond the default limit of 15, so neither the late reply nor the timeout
    // may reach the delegate.
    kit::RunLoop::main().advance(20);
    settle();
    EXPECT_EQ(delegate->calls(), 0u);
    EXPECT_EQ(server->commands("slow").size(), 1u);
}

// A settle waits for every request but those the server holds; a request the client gave up (a
// killed process's) must not pass for one it holds, or a later request's answer would not be
// waited for.
TEST_F(Transport, ARequestItsClientGaveUpIsNoLongerCountedAsHeldByTheServer) {
    server->reply("slow", FakeReply::stall());
    auto connect = send("slow");
    ASSERT_TRUE(server->waitForCommands("slow"));
    EXPECT_EQ(server->stalledCount(), 1u);

    connect->cancelConnect();
    // Both counts: the transfer may not yet have seen its body sent, and counts as unsent until then.
    const auto transferEnded = [] {
        const auto counts = kit::PendingWork::counts();
        return counts.unsent == 0 && counts.awaitingReply == 0;
    };
    // The cancelled transfer ends in its own time, so the test runs the loop until nothing is
    // unsent or awaiting a reply, with 30 as the bound.
    ASSERT_TRUE(kit::RunLoop::main().runUntil(transferEnded, 30)) << "the cancelled transfer did not end";
    EXPECT_EQ(server->stalledCount(), 0u);
}

// Four ways to get no usable document, each ending in exactly one failure and at least one log
// line. Reply bodies can hold user data, so the marker text planted in two of them must not show
// up in any line.
TEST_F(Transport, UnreadableReplyFailsOnceAndLogsNoBody) {
    const std::pair<std::string, FakeReply> cases[] = {
        {"zero bytes", FakeReply::xml("")},
        {"html page", FakeReply::httpStatus(502, "<html><body>Bad Gateway<hr>secret-body</body></html>")},
        {"cut-off xml", FakeReply::xml("<rs><rt>0</rt><userName>secret-body")},
        {"closed connection", FakeReply::close()},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        delegate = std::make_shared<RecordingDelegate>();
        log.clear();
        server->reply("getUser", reply);
        auto connect = send("getUser");
        waitFor([&] { return delegate->calls() == 1; });
        // Lets a second, wrong callback arrive before the calls are compared.
        settle();
        EXPECT_EQ(delegate->failed, std::vector<std::string>{"getUser"});
        EXPECT_TRUE(delegate->finished.empty());
        const auto lines = log.lines();
        EXPECT_FALSE(lines.empty());
        for (const auto& line : lines) {
            EXPECT_EQ(line.find("secret-body"), std::string::npos) << line;
        }
    }
}

// The system gives no thread: the command fails as one that found no network, on a later turn,
// and nothing reaches the server.
TEST_F(Transport, ACommandNoThreadCanBeStartedForFailsAndDoesNotCrash) {
    // A reference into the shared pool: assigning to it replaces the workers for every request, so
    // the old ones are copied first and put back once the command has failed.
    auto& workers = CurlWorkerPool::shared().workers();
    const auto kept = workers;
    workers = CurlWorkerPool::makeWorkers([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    server->reply("phoneLogin", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto connect = send("phoneLogin");
    // The thread error is neither thrown out of connect nor reported inside it; the failure comes
    // on a later turn like any other.
    EXPECT_EQ(delegate->calls(), 0u);
    settle();
    workers = kept;
    EXPECT_EQ(delegate->failed, std::vector<std::string>{"phoneLogin"});
    EXPECT_TRUE(delegate->finished.empty());
    EXPECT_TRUE(server->commands("phoneLogin").empty());
}

// The cap stands at 32 MB; a test's small one is reached the same way without streaming that much.
class ReplyCap : public Transport {
  protected:
    static constexpr std::size_t cap = 64 * 1024;
    void SetUp() override {
        Transport::SetUp();
        CurlWorkerPool::shared().setMaximumReplyBytes(cap);
    }
    // The pool is shared by the whole process, so the default has to return or later tests would
    // run with the small cap.
    void TearDown() override {
        CurlWorkerPool::shared().setMaximumReplyBytes(CurlWorkerPool::defaultMaximumReplyBytes);
        Transport::TearDown();
    }
};

TEST_F(ReplyCap, AReplyPastTheCapFailsAndOneAtTheCapIsRead) {
    // Builds a reply of exactly the given size. The tags take 30 bytes, so 65536 needs 65506
    // letters of padding. A size below 30 would wrap the unsigned subtraction.
    const auto replyOf = [](std::size_t bytes) {
        const std::string open = "<rs><rt>0</rt><pad>";
        const std::string close = "</pad></rs>";
        return open + std::string(bytes - open.size() - close.size(), 'a') + close;
    };
    // The cap is inclusive: 65536 bytes are read without a log line, and 65537 fail with one that
    // names the command and the limit.
    for (const auto& [bytes, read] : {std::pair{cap, true}, std::pair{cap + 1, false}}) {
        SCOPED_TRACE(bytes);
        delegate = std::make_shared<RecordingDelegate>();
        log.clear();
        server->reply("getUser", FakeReply::xml(replyOf(bytes)));
        auto connect = send("getUser", "rt");
        waitFor([&] { return delegate->calls() == 1; });
        EXPECT_EQ(delegate->failed.empty(), read);
        EXPECT_EQ(delegate->finished.size(), read ? 1u : 0u);
        EXPECT_EQ(log.lines(), read ? std::vector<std::string>{}
                                    : std::vector<std::string>{
                                          "request getUser failed: the reply is larger than 65536 bytes"});
    }
}

TEST_F(Transport, RefusedConnectionFails) {
    server->stop();
    auto connect = send("getUser");
    waitFor([&] { return delegate->calls() == 1; });
    EXPECT_EQ(delegate->failed, std::vector<std::string>{"getUser"});
}

// A delegate may override just one callback; a failure then passes it by without effect.
TEST_F(Transport, DelegateWithOneCallbackIgnoresTheOther) {
    struct OnlyFinished : UseUrlConnectDelegate {
        int results = 0;
        void NetWorkFinished(const kit::Value&, const std::string&) override { ++results; }
    };
    auto onlyFinished = std::make_shared<OnlyFinished>();
    server->reply("ok", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server->reply("broken", FakeReply::close());
    auto failing = UseUrlConnect::initConnecWithRequestXml(XmlCommand("broken").text(), std::nullopt,
                                                           onlyFinished, "b", ReplyContext::of(onlyFinished));
    auto working = UseUrlConnect::initConnecWithRequestXml(XmlCommand("ok").text(), std::nullopt,
                                                           onlyFinished, "o", ReplyContext::of(onlyFinished));
    failing->connect();
    working->connect();
    // The failure leaves no trace in this delegate, so the arrival of the broken command at the
    // server is awaited instead, and the settle below lets its failure come through.
    waitFor([&] { return onlyFinished->results == 1 && server->commands("broken").size() == 1; });
    settle();
    EXPECT_EQ(onlyFinished->results, 1);
}

TEST_F(Transport, RequestDroppedByItsCallerStillAnswersItsDelegate) {
    server->reply("getUser", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // The returned connection is dropped on the spot, yet the answer still comes, so a caller need
    // not store it.
    send("getUser");
    waitFor([&] { return delegate->calls() == 1; });
    EXPECT_EQ(delegate->finished.size(), 1u);
}

// A request in flight keeps itself alive without an owner, and lets go once it has reported. Here
// the report is the timeout at 15 seconds, after which the weak pointer is expired.
TEST_F(Transport, TransportNobodyKeepsLivesUntilItsAnswer) {
    server->reply("slow", FakeReply::stall());
    std::weak_ptr<UseUrlConnect> weakConnect = send("slow");
    ASSERT_TRUE(server->waitForCommands("slow"));
    EXPECT_FALSE(weakConnect.expired());

    kit::RunLoop::main().advance(15);
    EXPECT_EQ(delegate->failed.size(), 1u);
    EXPECT_TRUE(weakConnect.expired());
}

}  // namespace
