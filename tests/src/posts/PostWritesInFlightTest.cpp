/*
 * Holds back the server's answer to a write and checks what the post screens do in the meantime.
 * The parameterised test runs five writes through one path: start it, leave, open the same post
 * again, release the answer, and see the outcome reach the new screen. The table of cases decides
 * who wrote the post and the reply, which control is tapped and what is expected at the end. A
 * separate test keeps two screens of one post on the stack and checks that a support taken on the
 * upper one reaches the lower.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Storyboard.h"
#include "posts/EditTableViewCell.h"
#include "posts/TopicReplyTableViewCell.h"
#include "tests/src/posts/PostScreenFixture.h"

namespace {

// Stands outside the fixture because the table of cases is built at namespace scope, where the
// fixture's protected rt() can't be reached.
std::string code(int rt) {
    return "<rs><rt>" + std::to_string(rt) + "</rt></rs>";
}

// A write of the post screen, started on one screen whose answer the server holds: the control
// that would send it again takes no taps there and on the same post opened again, and once the
// user left the first screen its answer is still told.
struct PostWrite {
    const char* name;
    const char* opType;
    // With `ownReply`, decides whether the author is the logged-in user or 2002, and with that
    // whether the case deletes or reports.
    bool ownPost;
    bool ownReply;
    // Row of the control's cell: 0 is the post and 2 the page's single reply. A negative row means
    // the control lies outside the table and opens a menu first.
    int row;
    const char* control;
    bool confirmed;  // a question is answered before it is sent
    std::string answer;
    const char* told;  // the toast, or nothing when the outcome shows on the post
};

class PostWriteInFlightTest : public PostScreenTest, public ::testing::WithParamInterface<PostWrite> {
  protected:
    // Support count starts at "2" and unsupported, so a support that arrives must show as "3".
    // Every call makes a new record, which keeps the first and the reopened screen from sharing
    // one.
    std::shared_ptr<ZQNoteInfo> post() const {
        return makePost(GetParam().ownPost ? userId : "2002", "0", "2");
    }
    std::string page() const {
        return "<rs><comment>" + replyItem(1, GetParam().ownReply ? userId : "2002") + "</comment></rs>";
    }
    // The same post opened again from the list, on a record of its own.
    std::shared_ptr<TopicNoteReplyViewController> reopen() {
        // Sets no replies of its own: the supporters and the page given to openPost answer this
        // opening too.
        const std::size_t asked = device.server().commands("getPostComment").size();
        auto screen = std::dynamic_pointer_cast<TopicNoteReplyViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicNoteReplyViewController"));
        screen->passInfo = post();
        navigation->pushViewController(screen, true);
        waitFor([&] { return device.server().commands("getPostComment").size() == asked + 1; });
        waitFor([&] { return !screen->showLoad->loadImage()->isVisible(); });
        settle();
        return screen;
    }
    // Looks the cell up at each call instead of keeping a reference, since a reload may put
    // another cell in the row. The casts to a reference throw if the row holds a different kind of
    // cell.
    kit::Control& control(TopicNoteReplyViewController& screen) const {
        const PostWrite& write = GetParam();
        if (write.row < 0) {
            return *screen.moreBtn;
        }
        auto cell = screen.tableView->cellForRowAtIndexPath({0, write.row});
        if (write.row == 0) {
            auto& postCell = dynamic_cast<EditTableViewCell&>(*cell);
            return std::string(write.control) == "supportBtn" ? *postCell.supportBtn : *postCell.deleBtn;
        }
        return *dynamic_cast<TopicReplyTableViewCell&>(*cell).functionBtn;
    }
    // Goes through the shown screen as a finger would, so it gives a false result when the control
    // takes no taps. control() reads the state directly; the test uses both.
    kit::UiResult tapControl() {
        const PostWrite& write = GetParam();
        if (write.row < 0) {
            return device.ui().tap(write.control);
        }
        return device.ui().tapInRow("tableView", {0, write.row}, write.control);
    }
    void start() {
        ASSERT_TRUE(tapControl());
        // The more button only opens the menu; its first entry is the one that starts the report.
        if (GetParam().row < 0) {
            ASSERT_TRUE(device.ui().selectRow("menuTable", 0));
        }
        if (GetParam().confirmed) {
            ASSERT_TRUE(device.ui().answerAlert(0));
        }
        ASSERT_TRUE(device.server().waitForCommands(GetParam().opType));
        settle();
    }
};

TEST_P(PostWriteInFlightTest, TakesNoTapsAnywhereWhileInFlightAndItsAnswerIsToldAfterLeaving) {
    const PostWrite& write = GetParam();
    auto first = openPost(post(), supporters(1), page(), 1);
    // Set after the screen has opened and before the write starts, so only the write is held.
    device.server().reply(write.opType, FakeReply::stall());
    start();
    EXPECT_FALSE(control(*first).enabled);
    EXPECT_FALSE(tapControl());

    ASSERT_TRUE(device.ui().tap("backBtn"));
    settle();
    // Drops the test's own reference, so that the test does not keep the left screen alive when
    // the answer comes.
    first.reset();
    auto again = reopen();
    EXPECT_FALSE(control(*again).enabled);
    EXPECT_FALSE(tapControl());

    // The answer has to be in place before the release, which lets the held command finish with
    // it.
    device.server().reply(write.opType, FakeReply::xml(write.answer));
    device.server().releaseStalled();
    // Only the support case has no toast. Its outcome is read from the reopened screen's record:
    // the count goes from 2 to 3 and the user stands first among the supporters.
    if (*write.told != '\0') {
        waitForToast(write.told);
    } else {
        waitFor([&] { return again->passInfo->isSupport.text() == "1"; });
        EXPECT_EQ(again->passInfo->supportCount.text(), "3");
        EXPECT_EQ(again->supportArray.front()->userId.text(), userId);
    }
    settle();
    EXPECT_TRUE(control(*again).enabled);
    // One command in total: neither of the two refused taps, on the first screen or the reopened
    // one, sent the write again.
    EXPECT_EQ(device.server().commands(write.opType).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, PostWriteInFlightTest,
    ::testing::Values(
        PostWrite{"support", "addPostSupport", false, false, 0, "supportBtn", false, code(0), ""},
        PostWrite{"deletePost", "delPost", true, false, 0, "deleBtn", true, code(1), "删除失败"},
        PostWrite{"deleteReply", "delPostComment", false, true, 2, "functionBtn", true, code(2), "已经删除"},
        PostWrite{"reportReply", "addCommentReport", false, false, 2, "functionBtn", true, code(0),
                  "举报成功"},
        PostWrite{"reportPost", "addPostReport", false, false, -1, "moreBtn", true, code(0), "举报成功"}),
    [](const auto& info) { return std::string(info.param.name); });

// A support taken on one post screen shows on another showing the same post, whose next tap then
// withdraws it rather than adding it again.
TEST_F(PostScreenTest, ASupportTakenOnOnePostScreenShowsOnAnotherOfTheSamePost) {
    // Both screens get equal but separate records, so a change seen on the lower one can't come
    // from a shared object.
    auto under = openPost(makePost("2002", "0", "2"), supporters(1), replies(1, 1), 1);
    auto over = std::dynamic_pointer_cast<TopicNoteReplyViewController>(
        kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicNoteReplyViewController"));
    over->passInfo = makePost("2002", "0", "2");
    navigation->pushViewController(over, true);
    // Two requests in all, one for each screen.
    waitFor([&] { return device.server().commands("getPostComment").size() == 2; });
    settle();

    device.server().reply("addPostSupport", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    // The lower screen is covered at this point, yet its record, supporter list and cell must all
    // have changed before the user returns to it.
    waitFor([&] { return under->passInfo->isSupport.text() == "1"; });
    EXPECT_EQ(under->passInfo->supportCount.text(), "3");
    ASSERT_EQ(under->supportArray.size(), 2u);
    EXPECT_EQ(under->supportArray.front()->userId.text(), userId);
    auto cell = std::dynamic_pointer_cast<EditTableViewCell>(under->tableView->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(cell->supportLab->text(), "3");

    device.server().reply("delPostSupport", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tap("backBtn"));
    settle();
    // The same button now sends the opposite command, because this screen has learned of the
    // support; the count of addPostSupport stays at 1.
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    ASSERT_TRUE(device.server().waitForCommands("delPostSupport"));
    EXPECT_EQ(device.server().commands("addPostSupport").size(), 1u);
}

}  // namespace
