/*
 * Checks when the shared chat room poller asks the server and what it hands to its receiver. The
 * fixture registers a receiver that stores the texts of every list, while the fake server records
 * the requests. Tests move the clock by hand around the five second interval, then compare the
 * number of requests and the lists received. Stalled replies keep a fetch in flight while the
 * poller is restarted or stopped.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/src/chat/ChatFixture.h"

namespace {

class ChatRoomPollerTest : public ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        poller().upDataChatRoomSuccess([this](const std::vector<std::shared_ptr<ZQPersonInfo>>& list) {
            std::vector<std::string> texts;
            for (const auto& record : list) {
                texts.push_back(record->userMsg.text());
            }
            received.push_back(texts);
        });
    }
    void TearDown() override {
        // The receiver captures this fixture, and the poller is shared between tests, so it must
        // be cleared before the fixture goes away.
        poller().upDataChatRoomSuccess(nullptr);
        ChatTest::TearDown();
    }
    static ZQChatRoomUpData& poller() { return *ZQChatRoomUpData::defaultZQUpDataChatRoom(); }
    std::vector<std::string> askedCircles() {
        std::vector<std::string> circles;
        for (const auto& command : device.server().commands("findChatSociatyList")) {
            circles.push_back(command.field("socId"));
        }
        return circles;
    }

    std::vector<std::vector<std::string>> received;
};

TEST_F(ChatRoomPollerTest, FetchesAtOnceThenEveryFiveSecondsAndHandsOverEachList) {
    device.server().reply(
        "findChatSociatyList",
        FakeReply::xml(roomList({item("u3", "one", "t", "0", "sendTime"), item("u4", "two", "t")})));
    poller().startUpDataChat("s1");
    EXPECT_TRUE(poller().isPolling());
    waitFor([&] { return received.size() == 1; });
    EXPECT_EQ(received[0], (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(device.server().commands("findChatSociatyList")[0].raw,
              "<request><opType>findChatSociatyList</opType><socId>s1</socId></request>");
    // The two steps add up to exactly five seconds. Settling in between gives a fetch that comes
    // too early the chance to be counted.
    device.advance(4.9);
    settle();
    EXPECT_EQ(askedCircles().size(), 1u);
    device.advance(0.1);
    waitFor([&] { return received.size() == 2; });
}

TEST_F(ChatRoomPollerTest, ARestartFetchesAgainWithOneTimerCountedFromTheRestart) {
    device.server().reply("findChatSociatyList", FakeReply::xml(roomList({})));
    poller().startUpDataChat("s1");
    waitForCommands("findChatSociatyList", 1);
    // The first timer would be due at second 5, two seconds after this restart. Still two requests
    // at 4.9 seconds after the restart prove that it is gone; the third comes at second 8.
    device.advance(3);
    poller().startUpDataChat("s1");
    waitForCommands("findChatSociatyList", 2);
    device.advance(4.9);
    settle();
    EXPECT_EQ(askedCircles().size(), 2u);
    device.advance(0.1);
    waitForCommands("findChatSociatyList", 3);
    // One more interval must add one request. A second timer left running would push the count
    // past four.
    device.advance(5);
    waitForCommands("findChatSociatyList", 4);
    settle();
    EXPECT_EQ(askedCircles().size(), 4u);
}

TEST_F(ChatRoomPollerTest, AnotherCircleCancelsTheFetchInFlightForTheOld) {
    device.server().reply("findChatSociatyList", FakeReply::stall());
    poller().startUpDataChat("old");
    waitForCommands("findChatSociatyList", 1);
    device.server().reply("findChatSociatyList", FakeReply::xml(roomList({item("u3", "new", "t")})));
    poller().startUpDataChat("new");
    // The old circle's reply is let go only after the new start, so a list from it would show up
    // in received beside "new".
    device.server().releaseStalled();
    waitFor([&] { return !received.empty(); });
    settle();
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"new"}}));
    device.advance(5);
    waitForCommands("findChatSociatyList", 3);
    EXPECT_EQ(askedCircles(), (std::vector<std::string>{"old", "new", "new"}));
}

TEST_F(ChatRoomPollerTest, AStopDropsTheFetchInFlightAndTheTimer) {
    device.server().reply("findChatSociatyList", FakeReply::stall());
    poller().startUpDataChat("s1");
    waitForCommands("findChatSociatyList", 1);
    poller().stopUpdataChat();
    EXPECT_FALSE(poller().isPolling());
    device.server().reply("findChatSociatyList", FakeReply::xml(roomList({item("u3", "late", "t")})));
    device.server().releaseStalled();
    // Ten seconds cover two intervals, so a surviving timer would show as well as a late reply.
    device.advance(10);
    settle();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(askedCircles().size(), 1u);
    // Stopping a poller that is already stopped must do no harm.
    poller().stopUpdataChat();
    EXPECT_FALSE(poller().isPolling());
}

// A failed fetch is not reported as an empty list, so the receiver can take an empty list at its
// word. The failure does not end the polling either: the next interval brings the list.
TEST_F(ChatRoomPollerTest, AnEmptyListReachesTheReceiverAndAFailureDoesNot) {
    device.server().reply("findChatSociatyList", FakeReply::close());
    poller().startUpDataChat("s1");
    waitForCommands("findChatSociatyList", 1);
    settle();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(poller().isPolling());
    device.server().reply("findChatSociatyList", FakeReply::xml("<rs></rs>"));
    device.advance(5);
    waitFor([&] { return received.size() == 1; });
    EXPECT_TRUE(received[0].empty());
}

}  // namespace
