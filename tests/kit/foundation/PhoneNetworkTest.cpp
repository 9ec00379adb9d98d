/*
 * Checks how the simulated network lets a request through, refuses it or keeps its answer back. A
 * request is started first and gets a passage with its route; its answer is given later with that
 * passage, and reaches the application at a settling of the main loop. Holds decide the route at
 * the start, while a release works both on answers already kept and on those still to come. The
 * network and the loop are shared objects, so the fixture resets them around each test.
 */
#include "kit/foundation/PhoneNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"

namespace kit {
namespace {

using Route = PhoneNetwork::Passage::Route;

// The network as the simulator leaves it to the loaders: answers from it wait apart until the
// loop is settled.
class PhoneNetworkTest : public testing::Test {
  protected:
    void SetUp() override {
        RunLoop::main().reset(std::make_shared<ManualClock>());
        RunLoop::main().holdArrivals(true);
        network.reset();
    }
    void TearDown() override {
        network.reset();
        RunLoop::main().holdArrivals(false);
        RunLoop::main().reset(std::make_shared<ManualClock>());
    }

    PhoneNetwork::Passage start(const std::string& kind) {
        // The lambda refers to the caller's string, so it may be used only while start() runs.
        return network.start([&kind] { return kind; });
    }
    // The request's answer comes back, noting its name in `answered` once the application has it.
    void answer(const PhoneNetwork::Passage& passage, const std::string& name) {
        // The name is captured by value because the answer may be handed over long after this
        // call.
        network.answer(passage, [this, name] { answered.push_back(name); });
    }
    // What the application has been handed by the next settling.
    std::vector<std::string> settled() {
        // Arrivals are admitted first; without that the loop would not find them. It then runs
        // until nothing is left, and the exchange empties the list so that the next call reports
        // only newer answers.
        RunLoop::main().admitArrivals();
        while (RunLoop::main().runOnce()) {
        }
        return std::exchange(answered, {});
    }

    PhoneNetwork& network = PhoneNetwork::shared();
    std::vector<std::string> answered;
};

TEST_F(PhoneNetworkTest, AHeldKindKeepsOnlyItsNextAnswerUntilReleased) {
    // A hold on a named kind is used up by one request: the first getFansList is kept, the second
    // passes, and phoneLogin is not touched.
    network.hold("getFansList");
    const PhoneNetwork::Passage held = start("getFansList");
    const PhoneNetwork::Passage next = start("getFansList");
    const PhoneNetwork::Passage other = start("phoneLogin");
    EXPECT_EQ(held.route, Route::kept);
    EXPECT_EQ(next.route, Route::through);
    EXPECT_EQ(other.route, Route::through);

    answer(held, "fans page 1");
    answer(next, "fans page 2");
    answer(other, "login");
    EXPECT_EQ(settled(), (std::vector<std::string>{"fans page 2", "login"}));
    EXPECT_EQ(network.keptCount(), 1u);

    // Releasing a kind that has nothing kept returns 0 and leaves the kept answer of the other
    // kind where it is.
    EXPECT_EQ(network.release("phoneLogin"), 0u);
    EXPECT_EQ(network.release("getFansList"), 1u);
    // Released answers come with the next settling, not before.
    RunLoop::main().runOnce();
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(settled(), (std::vector<std::string>{"fans page 1"}));
}

TEST_F(PhoneNetworkTest, HoldingAllKeepsEveryAnswerAndReleasesThemInTheOrderTheyCame) {
    network.hold(PhoneNetwork::everyKind);
    const std::vector<std::string> kinds = {"picture", "upload", "page", "addPost"};
    std::vector<PhoneNetwork::Passage> passages;
    for (const std::string& kind : kinds) {
        passages.push_back(start(kind));
        EXPECT_EQ(passages.back().route, Route::kept) << kind;
    }
    // The answers come in a different order from the starts, which makes the two orders
    // distinguishable. After "picture" is released alone, the remaining three follow as page,
    // addPost, upload: the order of arrival.
    answer(passages[2], "page");
    answer(passages[0], "picture");
    answer(passages[3], "addPost");
    answer(passages[1], "upload");
    EXPECT_TRUE(settled().empty());

    EXPECT_EQ(network.release("picture"), 1u);
    EXPECT_EQ(settled(), (std::vector<std::string>{"picture"}));
    EXPECT_EQ(network.release(PhoneNetwork::everyKind), 3u);
    EXPECT_EQ(settled(), (std::vector<std::string>{"page", "addPost", "upload"}));
    EXPECT_EQ(start("picture").route, Route::through);
}

TEST_F(PhoneNetworkTest, AReleaseLetsThroughTheAnswersTheHoldCaughtThatAreStillOnTheirWay) {
    network.hold(PhoneNetwork::everyKind);
    const PhoneNetwork::Passage picture = start("picture");
    const PhoneNetwork::Passage page = start("page");
    // The result is 1 although the picture has not been answered: a passage caught by the hold
    // counts from its start. Its answer then goes straight through, while the page's is kept.
    EXPECT_EQ(network.release("picture"), 1u);
    answer(page, "page");
    answer(picture, "picture");
    EXPECT_EQ(settled(), (std::vector<std::string>{"picture"}));
    EXPECT_EQ(network.keptCount(), 1u);

    // Releasing one kind left the general hold in force, so this new request is caught as well.
    // The next release counts 2: the page already kept and the login still on its way.
    const PhoneNetwork::Passage login = start("phoneLogin");
    EXPECT_EQ(network.release(PhoneNetwork::everyKind), 2u);
    answer(login, "login");
    EXPECT_EQ(settled(), (std::vector<std::string>{"page", "login"}));
    EXPECT_EQ(network.keptCount(), 0u);
}

TEST_F(PhoneNetworkTest, AReleasedHoldNotYetUsedKeepsNothing) {
    network.hold("upload");
    network.hold("upload");
    // Nothing had been caught, hence 0, yet the release also cancels the waiting holds, as the
    // next start shows by passing.
    EXPECT_EQ(network.release("upload"), 0u);
    EXPECT_EQ(start("upload").route, Route::through);
}

TEST_F(PhoneNetworkTest, OfflineEveryRequestIsRefusedUntilTheNetworkIsBack) {
    int kindsAsked = 0;
    auto kind = [&kindsAsked] {
        ++kindsAsked;
        return std::string("phoneLogin");
    };
    EXPECT_EQ(network.start(kind).route, Route::through);
    EXPECT_EQ(kindsAsked, 0) << "a network left alone has no use for the kind";

    network.setOnline(false);
    // The hold is placed while offline. The refused request does not use it up, so the first
    // request after the return is kept and the one after that passes.
    network.hold("phoneLogin");
    EXPECT_TRUE(network.start(kind).refused());
    network.setOnline(true);
    EXPECT_EQ(network.start(kind).route, Route::kept);
    EXPECT_EQ(network.start(kind).route, Route::through);
}

TEST_F(PhoneNetworkTest, AKilledProcessLosesWhatWasKeptAndWhatIsStillOnItsWay) {
    network.hold(PhoneNetwork::everyKind);
    const PhoneNetwork::Passage answered = start("getFriendList");
    const PhoneNetwork::Passage onItsWay = start("getMessageSession");
    answer(answered, "friends");
    // This discards the friends' answer and also disowns the passage still under way, whose later
    // answer is lost. The hold itself remains, so the request started afterwards is kept and is
    // the only one released.
    network.dropKept();
    answer(onItsWay, "sessions");
    const PhoneNetwork::Passage afterRelaunch = start("getMessageSession");
    answer(afterRelaunch, "sessions again");

    EXPECT_EQ(network.release(PhoneNetwork::everyKind), 1u);
    EXPECT_EQ(settled(), (std::vector<std::string>{"sessions again"}));
}

}  // namespace
}  // namespace kit
