// A request of each kind whose context stops holding while it is in flight: its answer, failure or
// time-out reaches no delegate or block, and the drop is logged. A write's answer counts whatever
// became of what sent it, for the user it was sent for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "NetFixture.h"
#include "net/InFlightRequests.h"
#include "net/PendingWrites.h"
#include "net/ReplyContext.h"
#include "net/RequestLane.h"
#include "net/UrlPostImg.h"
#include "net/UseUrlConnect.h"
#include "net/XmlCommand.h"
#include "net/XmlPostConnection.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQRtInfo.h"
#include "store/ZQFileCenter.h"

namespace {

// How a request of one kind is sent and what counts as its delivery.
struct RequestKind {
    const char* name;
    // The name the log line about a dropped reply uses. For the chat connection it is not the name
    // of the command.
    const char* connectId;
    // The tests move the run loop's clock just past this to make the request time out.
    double timeoutSeconds;
    // Sends it with the context; each delegate or block call appends "answer" or "failure". The
    // result keeps what the caller would keep.
    std::function<std::shared_ptr<void>(ReplyContext, std::vector<std::string>&)> send;
};

// The sender of the request a write test watches: a write's delegate or block runs while it lives.
std::optional<std::weak_ptr<int>> watchedSender;

// The suffix makes the entry differ from the plain "answer" or "failure" the tests expect, so a
// callback that runs after its sender was freed fails the comparison. Outside the write tests
// watchedSender is empty and the plain word is recorded.
void record(std::vector<std::string>& calls, const char* what) {
    const bool senderGone = watchedSender && watchedSender->expired();
    calls.push_back(senderGone ? std::string(what) + " without its sender" : what);
}

struct CommandDelegate : UseUrlConnectDelegate {
    explicit CommandDelegate(std::vector<std::string>& calls) : calls(calls) {}
    void NetWorkFinished(const kit::Value&, const std::string&) override { record(calls, "answer"); }
    void NetWorkTimeoutWithConnectId(const std::string&) override { record(calls, "failure"); }
    std::vector<std::string>& calls;
};

struct ConnectionDelegate : XmlPostConnectionDelegate {
    explicit ConnectionDelegate(std::vector<std::string>& calls) : calls(calls) {}
    void connectionDidFinishLoading(XmlPostConnection&) override { record(calls, "answer"); }
    void didFailWithError(XmlPostConnection&) override { record(calls, "failure"); }
    std::vector<std::string>& calls;
};

// The parameter table for the suites below. Three kinds send the command getRt and one uploads an
// image, so waiting and counting treat "upload" apart. The block and upload kinds return nullptr:
// their caller keeps nothing, and the request has to last until its end without help.
const RequestKind kinds[] = {
    {"command", "getRt", 15,
     [](ReplyContext context, std::vector<std::string>& calls) -> std::shared_ptr<void> {
         // The caller keeps its delegate: only the context may stop the reply.
         auto delegate = std::make_shared<CommandDelegate>(calls);
         auto connect = UseUrlConnect::initConnecWithRequestXml(XmlCommand("getRt").text(), std::nullopt,
                                                                delegate, "getRt", std::move(context));
         connect->connect();
         // The pair keeps delegate and request alive together. Behind shared_ptr<void> the
         // original deleter is still used, so resetting the result releases both.
         return std::make_shared<std::pair<std::shared_ptr<CommandDelegate>, std::shared_ptr<UseUrlConnect>>>(
             delegate, connect);
     }},
    {"block", "getRt", 15,
     [](ReplyContext context, std::vector<std::string>& calls) -> std::shared_ptr<void> {
         auto request = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(XmlCommand("getRt").text(), std::nullopt,
                                                                    "getRt", false, std::move(context));
         // The block is called for success and failure alike, and error code 0 is what tells them
         // apart.
         request->requestResult([&calls](const ZQError& error, const auto&, const auto&) {
             record(calls, error.code == 0 ? "answer" : "failure");
         });
         return nullptr;
     }},
    {"upload", "UrlPostImg", UrlPostImg::requestTime,
     [](ReplyContext context, std::vector<std::string>& calls) -> std::shared_ptr<void> {
         auto upload = UrlPostImg::initWithImageData({"jpeg"}, std::move(context));
         upload->urlPostChangeImg([&calls](const std::optional<std::string>&, const ZQError& error) {
             record(calls, error.code == 0 ? "answer" : "failure");
         });
         return nullptr;
     }},
    {"chatConnection", "command connection", XmlPostConnection::timeoutSeconds,
     [](ReplyContext context, std::vector<std::string>& calls) -> std::shared_ptr<void> {
         auto delegate = std::make_shared<ConnectionDelegate>(calls);
         auto connection = XmlPostConnection::start(XmlCommand("getRt").text(), delegate, std::move(context));
         return std::make_shared<
             std::pair<std::shared_ptr<ConnectionDelegate>, std::shared_ptr<XmlPostConnection>>>(delegate,
                                                                                                 connection);
     }},
};

// caseName uses these values as indexes into its array of names, so both must keep the same order.
enum class Change { none, ownerGone, userChanged, laneSuperseded };
enum class Ending { answer, timeOut };

class ContextDelivery : public NetFixture {
  protected:
    // The user is stored before any context is made, because a context remembers the user of that
    // moment. Stalled replies keep each request in flight until answer() is called, which gives a
    // test time to change something.
    void SetUp() override {
        NetFixture::SetUp();
        logIn("12");
        server->reply("getRt", FakeReply::stall());
        server->replyToUploads(FakeReply::stall());
    }

    // Storing another id while a request is in flight is how the tests change the user.
    static void logIn(const std::string& userId) {
        UserInfo user;
        user.userId = userId;
        ASSERT_TRUE(ZQFileCenter::sharedFileCenter().saveUserInfo(user));
    }

    // Changing the context before the request has reached the server would test an unsent request,
    // so each test waits here first.
    void waitForArrival(const RequestKind& kind) {
        if (std::string(kind.name) == "upload") {
            ASSERT_TRUE(server->waitForUploads());
        } else {
            ASSERT_TRUE(server->waitForCommands("getRt"));
        }
    }

    // The replies are switched away from stalling before the held requests are released. Settling
    // afterwards gives a late or second delivery the chance to show, without which an empty list
    // of calls would prove little.
    void answer() {
        server->reply("getRt", FakeReply::xml("<rs><rt>0</rt></rs>"));
        server->replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"));
        server->releaseStalled();
        settle();
    }

    bool logged(const std::string& line) const { return log.hasLine(line); }

    // The delegates and blocks write into this list by reference, in the order they are called.
    std::vector<std::string> calls;
};

// Four kinds, four changes and two endings make 32 cases.
class StaleContext : public ContextDelivery,
                     public ::testing::WithParamInterface<std::tuple<RequestKind, Change, Ending>> {};

TEST_P(StaleContext, OnlyAReplyWhoseContextHoldsIsDeliveredOnce) {
    const auto& [kind, change, ending] = GetParam();
    // Any shared object can be the owner; the context only watches whether it still lives.
    auto owner = std::make_shared<int>(0);
    RequestLane lane;
    // Keeping the result rules out that a reply goes missing merely because the request or its
    // delegate was freed. What remains as a cause is the context.
    auto kept = kind.send(lane.next(owner), calls);
    waitForArrival(kind);

    std::string reason;
    // Each branch breaks exactly one condition of the context and names the reason the log must
    // give, so a drop for the wrong reason fails too.
    switch (change) {
        case Change::none:
            break;
        case Change::ownerGone:
            owner.reset();
            reason = "what asked for it is gone";
            break;
        case Change::userChanged:
            logIn("13");
            reason = "it was sent for another user";
            break;
        case Change::laneSuperseded:
            lane.supersede();
            reason = "a newer request superseded it";
            break;
    }
    if (ending == Ending::timeOut) {
        // For a command this is 15 + 0.01 = 15.01 seconds, just past the limit.
        kit::RunLoop::main().advance(kind.timeoutSeconds + 0.01);
    }
    // Runs after a time-out as well: the late answer must not add a second call to the failure
    // already reported.
    answer();

    if (change == Change::none) {
        // Comparing the whole list checks both the kind of the call and that there was just one.
        EXPECT_EQ(calls, std::vector<std::string>{ending == Ending::answer ? "answer" : "failure"});
        EXPECT_FALSE(log.holds("is dropped"));
    } else {
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(toasts.empty()) << "a dropped upload tells the user nothing either";
        EXPECT_TRUE(logged("the reply to " + std::string(kind.connectId) + " is dropped: " + reason));
    }
}

// Gives names such as command_ownerGone_timedOut. GoogleTest needs them unique within the suite
// and without blanks.
std::string caseName(const ::testing::TestParamInfo<StaleContext::ParamType>& info) {
    const char* changes[] = {"holding", "ownerGone", "userChanged", "laneSuperseded"};
    const auto& [kind, change, ending] = info.param;
    return std::string(kind.name) + "_" + changes[static_cast<int>(change)] + "_" +
           (ending == Ending::answer ? "answered" : "timedOut");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StaleContext,
                         ::testing::Combine(::testing::ValuesIn(kinds),
                                            ::testing::Values(Change::none, Change::ownerGone,
                                                              Change::userChanged, Change::laneSuperseded),
                                            ::testing::Values(Ending::answer, Ending::timeOut)),
                         caseName);

enum class WriteChange { senderLetGo, userChanged };

// Four kinds, two changes and two endings make 16 cases.
class WriteContext : public ContextDelivery,
                     public ::testing::WithParamInterface<std::tuple<RequestKind, WriteChange, Ending>> {};

// The sender lets go of everything (the screen left, its owner and delegate freed): the server may
// have taken the write, so its answer or failure is still handled, once, unless the user changed.
TEST_P(WriteContext, AWriteIsHandledAfterItsSenderLeftButNotForAnotherUser) {
    const auto& [kind, change, ending] = GetParam();
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> sender = owner;
    // Lets record() see, at the moment of the callback, whether the sender is still alive.
    watchedSender = sender;
    auto kept = kind.send(ReplyContext::writeBy(owner, ReplyContext::sideBySide), calls);
    waitForArrival(kind);
    // After these two resets the test holds no strong reference to the sender, the delegate or the
    // request. If the sender still lives, the pending write is what keeps it.
    owner.reset();
    kept.reset();
    EXPECT_FALSE(sender.expired()) << "a write keeps what sent it until it is answered";
    // The sender has let go in both cases; this one changes the user on top of that, and only the
    // user decides whether the answer is handled.
    if (change == WriteChange::userChanged) {
        logIn("13");
    }
    if (ending == Ending::timeOut) {
        kit::RunLoop::main().advance(kind.timeoutSeconds + 0.01);
    }
    answer();

    if (change == WriteChange::senderLetGo) {
        // The plain word also proves that the sender was alive during the callback, since record()
        // would otherwise have added its suffix.
        EXPECT_EQ(calls, std::vector<std::string>{ending == Ending::answer ? "answer" : "failure"});
        EXPECT_FALSE(log.holds("is dropped"));
    } else {
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(logged("the reply to " + std::string(kind.connectId) +
                           " is dropped: it was sent for another user"));
    }
    // Checked for the dropped reply too: a write that is not delivered must still release its
    // sender, or the sender would leak.
    EXPECT_TRUE(sender.expired()) << "what the write kept alive is let go once it was handled";
    // The variable outlives the test. Left set, it would point to an expired sender and make
    // record() add its suffix in later tests.
    watchedSender.reset();
}

std::string writeCaseName(const ::testing::TestParamInfo<WriteContext::ParamType>& info) {
    const auto& [kind, change, ending] = info.param;
    return std::string(kind.name) + "_" +
           (change == WriteChange::senderLetGo ? "senderLetGo" : "userChanged") + "_" +
           (ending == Ending::answer ? "answered" : "timedOut");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WriteContext,
                         ::testing::Combine(::testing::ValuesIn(kinds),
                                            ::testing::Values(WriteChange::senderLetGo,
                                                              WriteChange::userChanged),
                                            ::testing::Values(Ending::answer, Ending::timeOut)),
                         writeCaseName);

class DuplicateWrite : public ContextDelivery, public ::testing::WithParamInterface<RequestKind> {};

TEST_P(DuplicateWrite, ASecondWriteOfARecordInFlightIsNotSentAndItsSenderIsTold) {
    const RequestKind& kind = GetParam();
    auto owner = std::make_shared<int>(0);
    // Both writes use the key "head", which is what makes the second a duplicate while the first
    // is unanswered.
    auto first = kind.send(ReplyContext::writeBy(owner, "head"), calls);
    waitForArrival(kind);
    auto second = kind.send(ReplyContext::writeBy(owner, "head"), calls);
    // The server is still stalling here, so the one "failure" can only come from the second write.
    settle();
    EXPECT_EQ(calls, std::vector<std::string>{"failure"}) << "told at once, not left waiting";

    answer();
    EXPECT_EQ(calls, (std::vector<std::string>{"failure", "answer"}));
    // A count of one shows that the second write was stopped before it reached the server, not
    // merely ignored when answered.
    const std::size_t sent =
        std::string(kind.name) == "upload" ? server->uploads().size() : server->commands("getRt").size();
    EXPECT_EQ(sent, 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DuplicateWrite, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContextDelivery, TheSenderCannotCancelAWriteNorSendASecondOfTheSameField) {
    auto delegate = std::make_shared<CommandDelegate>(calls);
    // The delegate is also the owner of the write, and each call uses the key "nickname", so the
    // calls compete for the same field.
    auto send = [&] {
        auto connect =
            UseUrlConnect::initConnecWithRequestXml(XmlCommand("getRt").text(), std::nullopt, delegate,
                                                    "getRt", ReplyContext::writeBy(delegate, "nickname"));
        connect->connect();
        return connect;
    };
    auto first = send();
    ASSERT_TRUE(server->waitForCommands("getRt"));
    // Cancelling has no effect on a write in flight: the key stays taken, so the second is
    // refused, and the first still gets its answer below.
    first->cancelConnect();
    auto second = send();
    EXPECT_TRUE(logged("request getRt is not sent: a write of nickname is in flight"));

    answer();
    EXPECT_EQ(calls, (std::vector<std::string>{"failure", "answer"}))
        << "the second never went and its sender was told so; the first is answered";
    EXPECT_EQ(server->commands("getRt").size(), 1u);

    server->reply("getRt", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto third = send();
    waitFor([&] { return calls.size() == 3; });
    EXPECT_EQ(server->commands("getRt").size(), 2u) << "once answered, the field can be written again";
    // Looks at the pending writes from inside the callback. The key must be free before the
    // delegate is called, or a delegate that writes the field again from its answer would be
    // refused.
    struct Resender : CommandDelegate {
        using CommandDelegate::CommandDelegate;
        void NetWorkFinished(const kit::Value& value, const std::string& id) override {
            CommandDelegate::NetWorkFinished(value, id);
            again = !PendingWrites::has("nickname");
        }
        bool again = false;
    };
    auto resender = std::make_shared<Resender>(calls);
    auto fourth =
        UseUrlConnect::initConnecWithRequestXml(XmlCommand("getRt").text(), std::nullopt, resender, "getRt",
                                                ReplyContext::writeBy(resender, "nickname"));
    fourth->connect();
    waitFor([&] { return calls.size() == 4; });
    EXPECT_TRUE(resender->again) << "its answer may write the field again";
}

TEST_F(ContextDelivery, LogoutCancelsRequestsOfEveryKindAndNoneAnswers) {
    std::vector<std::shared_ptr<void>> kept;
    for (const RequestKind& kind : kinds) {
        // All four kinds are in flight together under the sideBySide key, so that key does not
        // make one write block another as "head" or "nickname" does.
        kept.push_back(kind.send(ReplyContext::writeOfStoredUser(ReplyContext::sideBySide), calls));
    }
    // Three of the four kinds send getRt; the upload is counted on its own.
    ASSERT_TRUE(server->waitForCommands("getRt", 3));
    ASSERT_TRUE(server->waitForUploads());

    UseUrlConnect::cancelAllConnects();
    answer();
    // Moves the clock past the upload's time-out, so that a timer left running after the
    // cancellation would show up as a failure.
    kit::RunLoop::main().advance(UrlPostImg::requestTime + 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ContextDelivery, ARegisteredRequestIsCancelledOnceUnlessItEndedFirst) {
    int cancelled = 0;
    // The steps of 10 and 1 make the sum tell what ran: 11 would mean the removed request was
    // cancelled as well, and 2 that the other was cancelled twice.
    InFlightRequests::Ticket answered = InFlightRequests::add([&] { cancelled += 10; });
    InFlightRequests::add([&] { ++cancelled; });
    InFlightRequests::remove(answered);
    UseUrlConnect::cancelAllConnects();
    UseUrlConnect::cancelAllConnects();
    EXPECT_EQ(cancelled, 1) << "a request that ended is not cancelled, and none twice";
}

// Stands for a screen that keeps no reference to its request.
struct OwningScreen : std::enable_shared_from_this<OwningScreen> {
    std::vector<std::string> rts;
};

TEST_F(ContextDelivery, ABlockWithAnOwnerIsHandedTheLiveOwner) {
    server->reply("getRt", FakeReply::xml("<rs><rt>3</rt></rs>"));
    auto screen = std::make_shared<OwningScreen>();
    // The block captures nothing and gets the screen as an argument, so it neither keeps the
    // screen alive nor holds a pointer that could dangle.
    ZQUrlRequest<ZQRtInfo>::initWithRequestBody(XmlCommand("getRt").text(), std::nullopt, "getRt", false,
                                                ReplyContext::of(*screen))
        ->requestResult(*screen, [](OwningScreen& self, const ZQError&, const auto&, const auto& record) {
            self.rts.push_back(record->rt.text());
        });
    waitFor([&] { return !screen->rts.empty(); });
    // Leaves time for a second delivery, which would put another "3" into the list.
    settle();
    EXPECT_EQ(screen->rts, std::vector<std::string>{"3"});
}

TEST_F(ContextDelivery, AScreenTheUserLeftIsFreedWhileItsCommandIsInFlight) {
    auto delegate = std::make_shared<CommandDelegate>(calls);
    std::weak_ptr<CommandDelegate> left = delegate;
    auto connect = UseUrlConnect::initConnecWithRequestXml(XmlCommand("getRt").text(), std::nullopt, delegate,
                                                           "getRt", ReplyContext::of(delegate));
    connect->connect();
    ASSERT_TRUE(server->waitForCommands("getRt"));
    // This is the test's only strong reference. That the delegate is freed at once shows that
    // neither the request nor the context of a read keeps it.
    delegate.reset();
    EXPECT_TRUE(left.expired());
    // The request object is let go too, and the drop must be logged all the same.
    connect.reset();
    answer();
    EXPECT_TRUE(logged("the reply to getRt is dropped: what asked for it is gone"));
}

}  // namespace
