/*
 * Checks when a ReplyContext still holds, which decides whether a reply may be handled. A read
 * depends on its owner, on the stored user and, if it came from a lane, on being the newest there.
 * A write keeps its owner alive and depends on the user alone, or on nobody when sent for no user.
 * The stored user comes from ZQFileCenter, so logIn in the middle of a test changes the result of
 * contexts made earlier.
 */
#include "net/ReplyContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "net/RequestLane.h"
#include "store/ZQFileCenter.h"

namespace {

class ReplyContextTest : public ::testing::Test {
  protected:
    // Gives each test a home folder of its own, so that no user is stored until the test logs one
    // in.
    void SetUp() override { kit::Sandbox::setHome(home_.path()); }

    kit::ScratchFolder home_{"reply-context"};
    // What asks, as a screen would.
    std::shared_ptr<int> owner_ = std::make_shared<int>(0);

    static void logIn(const std::string& userId) {
        UserInfo user;
        user.userId = userId;
        ASSERT_TRUE(ZQFileCenter::sharedFileCenter().saveUserInfo(user));
    }
};

TEST_F(ReplyContextTest, HoldsOnlyWhileTheUserItWasSentForIsStored) {
    logIn("007");
    ReplyContext context = ReplyContext::of(owner_);
    EXPECT_EQ(context.userId(), std::optional<std::string>("007"));
    EXPECT_TRUE(context.holds());

    logIn("7");
    EXPECT_FALSE(context.holds()) << "ids are compared as the store holds them, as texts";
    logIn("007");
    // The answer is worked out anew on each call: a context that stopped holding holds again once
    // its user is back.
    EXPECT_TRUE(context.holds());
}

TEST_F(ReplyContextTest, ARequestSentWithNobodyLoggedInStopsHoldingWhenSomebodyLogsIn) {
    ReplyContext context = ReplyContext::of(owner_);
    // Having no user is remembered like a user, so a later login counts as a change.
    EXPECT_EQ(context.userId(), std::nullopt);
    EXPECT_TRUE(context.holds());
    logIn("12");
    EXPECT_FALSE(context.holds());
}

TEST_F(ReplyContextTest, ANewerRequestOfTheLaneSupersedesTheOlder) {
    logIn("12");
    RequestLane lane;
    ReplyContext first = lane.next(owner_);
    ReplyContext second = lane.next(owner_);
    EXPECT_FALSE(first.holds());
    EXPECT_TRUE(second.holds());

    // Ends the newest request without starting another.
    lane.supersede();
    EXPECT_FALSE(second.holds());
    ReplyContext third = lane.next(owner_);
    EXPECT_TRUE(third.holds());
    logIn("13");
    EXPECT_FALSE(third.holds()) << "a lane's newest request still belongs to its user";
}

TEST_F(ReplyContextTest, AWriteOutlivesItsOwnerButNotItsUser) {
    logIn("12");
    ReplyContext write = ReplyContext::writeBy(owner_, "password");
    EXPECT_EQ(write.keptAlive(), owner_) << "kept alive until answered";
    EXPECT_EQ(ReplyContext::of(owner_).keptAlive(), nullptr) << "a read keeps nothing";
    // The write still has its own strong reference, so this does not destroy the owner.
    owner_.reset();
    EXPECT_TRUE(write.holds());
    logIn("13");
    EXPECT_FALSE(write.holds());
}

TEST_F(ReplyContextTest, AWriteOfNoUserHoldsWhoeverLogsIn) {
    struct Screen : std::enable_shared_from_this<Screen> {};
    auto screen = std::make_shared<Screen>();
    ReplyContext write = ReplyContext::writeForNoUserBy(*screen, "reset");
    EXPECT_EQ(write.keptAlive(), screen) << "kept alive until answered";
    // Nobody was stored when the write was made; a context from of() would stop holding at this
    // login.
    logIn("12");
    EXPECT_TRUE(write.holds());
    logIn("13");
    EXPECT_TRUE(write.holds());
}

TEST_F(ReplyContextTest, AContextOfALaneThatIsGoneNeverHolds) {
    logIn("12");
    auto lane = std::make_unique<RequestLane>();
    ReplyContext context = lane->next(owner_);
    // The owner lives and the user is unchanged, so the missing lane alone makes the context fail.
    lane.reset();
    EXPECT_FALSE(context.holds());
}

}  // namespace
