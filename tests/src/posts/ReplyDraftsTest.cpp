#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/posts/PostScreenFixture.h"

namespace {

using Texts = std::vector<std::string>;

// The reply bar of the post screen ("P7") or of the floor of reply "C9".
enum class Bar { Post, Floor };

// Replies written on screens of one post or floor, each screen left while the server holds its
// reply. A reply of the post screen goes out after an upload of no picture.
class ReplyDraftsTest : public PostScreenTest {
  protected:
    void SetUp() override {
        PostScreenTest::SetUp();
        device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    }

    static const char* opType(Bar bar) { return bar == Bar::Post ? "addPostComment" : "addPostCommentReply"; }

    void open(Bar bar) {
        if (bar == Bar::Post) {
            openPost(makePost("2002"), supporters(0), replies(1, 1));
        } else {
            openFloor();
        }
    }
    // Writes `text` on a screen opened for it and sends it as the `nth` reply, held.
    void sendAndLeave(Bar bar, const std::string& text, std::size_t nth) {
        open(bar);
        ASSERT_TRUE(device.ui().type("inputText", text));
        ASSERT_TRUE(device.ui().tap("senderButton"));
        ASSERT_TRUE(device.server().waitForCommands(opType(bar), nth));
        ASSERT_TRUE(device.ui().tap("backBtn"));
        settle();
    }
    static std::size_t toasts() { return ZQShowMessage::toastTexts().size(); }
    static std::size_t toldSent() {
        const Texts told = ZQShowMessage::toastTexts();
        return static_cast<std::size_t>(std::count(told.begin(), told.end(), "回复成功"));
    }
    // What the bar shows before each send, the server taking each, and after the last.
    Texts barsThroughSends(Bar bar, std::size_t sends) {
        device.server().reply(opType(bar), FakeReply::xml(rt(0)));
        const std::size_t sent = device.server().commands(opType(bar)).size();
        Texts bars;
        for (std::size_t send = 1; send <= sends; ++send) {
            bars.push_back(device.ui().text("inputText"));
            if (!device.ui().tap("senderButton") ||
                !device.server().waitForCommands(opType(bar), sent + send)) {
                ADD_FAILURE() << "send " << send << " sent nothing";
                break;
            }
            waitFor([&] { return toldSent() == send; });
            settle();
        }
        bars.push_back(device.ui().text("inputText"));
        return bars;
    }
    Texts contentsSent(Bar bar) {
        Texts contents;
        for (const ReceivedCommand& command : device.server().commands(opType(bar))) {
            contents.push_back(command.field("content"));
        }
        return contents;
    }
};

struct TwoLost {
    const char* name;
    Bar bar;
    bool secondAnsweredFirst;
    // The answers come while a screen of the same post or floor is shown with a text being
    // typed; otherwise before that screen opens.
    bool whileShown;
};

class TwoLostReplies : public ReplyDraftsTest, public ::testing::WithParamInterface<TwoLost> {};

// Two replies fail after their screens were left, in either order: in the bar of the post or floor
// shown they come back whole, each a draft of its own, in the order written and before what is
// being typed; each send brings in the next, and each goes out again as it was.
TEST_P(TwoLostReplies, ComeBackAsTwoDraftsInTheOrderWrittenBeforeTheTypedText) {
    const TwoLost& lost = GetParam();
    const char* op = opType(lost.bar);
    device.server().reply(op, FakeReply::stall());
    sendAndLeave(lost.bar, "第一条", 1);
    sendAndLeave(lost.bar, "第二条", 2);
    const std::string typed = lost.whileShown ? "第三" : "";
    if (lost.whileShown) {
        open(lost.bar);
        ASSERT_TRUE(device.ui().type("inputText", typed));
    }
    device.server().answerStalled(op, lost.secondAnsweredFirst ? 1 : 0, FakeReply::close());
    waitFor([] { return toasts() == 1; });
    device.server().answerStalled(op, lost.secondAnsweredFirst ? 0 : 1, FakeReply::xml(rt(1)));
    waitFor([] { return toasts() == 2; });
    settle();
    if (!lost.whileShown) {
        open(lost.bar);
    }

    EXPECT_EQ(barsThroughSends(lost.bar, 2), (Texts{"第一条", "第二条", typed}));
    EXPECT_EQ(contentsSent(lost.bar), (Texts{"第一条", "第二条", "第一条", "第二条"}));
}

INSTANTIATE_TEST_SUITE_P(Bars, TwoLostReplies,
                         ::testing::Values(TwoLost{"PostInOrderWhileShown", Bar::Post, false, true},
                                           TwoLost{"PostReversedWhileShown", Bar::Post, true, true},
                                           TwoLost{"PostReversedBeforeReopening", Bar::Post, true, false},
                                           TwoLost{"FloorInOrderWhileShown", Bar::Floor, false, true},
                                           TwoLost{"FloorReversedWhileShown", Bar::Floor, true, true},
                                           TwoLost{"FloorInOrderBeforeReopening", Bar::Floor, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class KeptAndShownReplies : public ReplyDraftsTest, public ::testing::WithParamInterface<Bar> {};

// A reply kept from a screen left and one that fails on the screen shown, written after it: both
// come back, the kept one first, though they were written on two screens.
TEST_P(KeptAndShownReplies, BothComeBackInTheOrderWritten) {
    const Bar bar = GetParam();
    const char* op = opType(bar);
    device.server().reply(op, FakeReply::stall());
    sendAndLeave(bar, "第一条", 1);
    open(bar);
    ASSERT_TRUE(device.ui().type("inputText", "第二条"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.server().waitForCommands(op, 2));
    device.server().answerStalled(op, 0, FakeReply::close());
    waitFor([] { return toasts() == 1; });
    device.server().answerStalled(op, 1, FakeReply::close());
    waitFor([] { return toasts() == 2; });
    settle();

    EXPECT_EQ(barsThroughSends(bar, 2), (Texts{"第一条", "第二条", ""}));
}

INSTANTIATE_TEST_SUITE_P(Bars, KeptAndShownReplies, ::testing::Values(Bar::Post, Bar::Floor),
                         [](const auto& info) {
                             return std::string(info.param == Bar::Post ? "Post" : "Floor");
                         });

}  // namespace
