#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "posts/TopicFloorViewController.h"
#include "posts/TopicNoteReplyViewController.h"
#include "posts/TopicSupportViewController.h"
#include "tests/src/posts/PostListFixture.h"

namespace {

// What is deleted: the user's post "1", their reply "C2" to it, or their answer "A1" in the floor of
// the reply "C1".
enum class Deleted { post, reply, answer };
// What stands when the deletion is answered, besides the list: the post opened again from the list
// (or, for an answer, the post screen it was asked on) and on it...
enum class Standing { nothingMore, floorOfC1, floorOfC2, anotherScreen, supportersOfThePost };

struct Deletion {
    const char* name;
    Deleted deleted;
    Standing standing;
    // The screens standing over the list once the deletion was answered, bottom first.
    std::vector<std::string> left;
};

// The deletion is asked, left before its answer, and answered while other screens show the record:
// each of them lets it go, a screen showing nothing else closes itself and nothing over it moves.
class PostDeletionEverywhereTest : public PostListTest, public ::testing::WithParamInterface<Deletion> {
  protected:
    // Twelve posts, the first one the user's own: a deleted row goes without a reload.
    static std::string listPage(bool withOwnPost) {
        std::string items = withOwnPost ? "<item><rt>0</rt><postId>1</postId><userId>1001</userId>"
                                          "<text>mine</text></item>"
                                        : "";
        for (int id = 2; id <= 12; ++id) {
            items += post(id);
        }
        return "<rs>" + items + "</rs>";
    }
    static std::string item(const std::string& id, const std::string& author) {
        return "<item><rt>0</rt><commentId>" + id + "</commentId><userId>" + author + "</userId><content>" +
               id + "</content><floor>1</floor></item>";
    }
    static std::string comments(const std::string& items) {
        return "<rs><comment>" + items + "</comment></rs>";
    }

    // What the server holds before and after the deletion.
    void serve(bool deleted) {
        const bool gone = deleted && GetParam().deleted == Deleted::reply;
        server().reply("getPostBySocId",
                       FakeReply::xml(listPage(!(deleted && GetParam().deleted == Deleted::post))));
        server().reply("getPostComment",
                       FakeReply::xml(comments(item("C1", "2002") + (gone ? "" : item("C2", userId)))));
        server().reply("getPostSupportUser", FakeReply::xml("<rs></rs>"));
        const bool answerGone = deleted && GetParam().deleted == Deleted::answer;
        server().reply("getReplyComment",
                       FakeReply::xml(comments((answerGone ? "" : item("A1", userId)) + item("A2", "2002"))));
    }

    void openPost() {
        ASSERT_TRUE(device.ui().selectRow("totalTable", 0));
        auto* screen = dynamic_cast<TopicNoteReplyViewController*>(device.topScreen());
        ASSERT_NE(screen, nullptr);
        waitFor([&] { return screen->tableView->numberOfRowsInSection(0) == 4; });
    }
    // The floor of the reply in that row: "C1" in row 2, "C2" in row 3.
    void openFloor(int row) {
        ASSERT_TRUE(device.ui().selectRow("tableView", row));
        auto* opened = dynamic_cast<TopicFloorViewController*>(device.topScreen());
        ASSERT_NE(opened, nullptr);
        waitFor([&] { return opened->tableView->numberOfRowsInSection(0) == 3; });
    }

    const char* opType() const { return GetParam().deleted == Deleted::post ? "delPost" : "delPostComment"; }
    std::string deletedId() const {
        switch (GetParam().deleted) {
            case Deleted::post:
                return "1";
            case Deleted::reply:
                return "C2";
            case Deleted::answer:
                return "A1";
        }
        return "";
    }

    // Asked with the delete control of its row, confirmed, then left by the back button.
    void askAndLeave() {
        const Deleted deleted = GetParam().deleted;
        if (deleted == Deleted::answer) {
            openFloor(2);
        }
        const kit::IndexPath row = deleted == Deleted::post    ? kit::IndexPath{0, 0}
                                   : deleted == Deleted::reply ? kit::IndexPath{0, 3}
                                                               : kit::IndexPath{0, 1};
        ASSERT_TRUE(
            device.ui().tapInRow("tableView", row, deleted == Deleted::post ? "deleBtn" : "functionBtn"));
        ASSERT_TRUE(device.ui().answerAlert(0));
        ASSERT_TRUE(server().waitForCommands(opType()));
        ASSERT_TRUE(device.ui().tap("backBtn"));
        device.advance(1);
    }

    void standAgain() {
        if (GetParam().deleted != Deleted::answer) {
            openPost();
        }
        switch (GetParam().standing) {
            case Standing::nothingMore:
                break;
            case Standing::floorOfC1:
                openFloor(2);
                break;
            case Standing::floorOfC2:
                openFloor(3);
                break;
            case Standing::anotherScreen:
                navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
                device.advance(1);
                break;
            case Standing::supportersOfThePost: {
                auto supporters = std::make_shared<TopicSupportViewController>();
                supporters->setPassPostId(kit::Value("1"));
                navigation->pushViewController(supporters, false);
                device.advance(1);
                break;
            }
        }
    }

    std::vector<std::string> standingOverTheList() const {
        std::vector<std::string> names;
        const auto stack = navigation->viewControllers();
        for (std::size_t index = 2; index < stack.size(); ++index) {
            names.push_back(stack[index]->className());
        }
        return names;
    }

    // Whether any screen of the stack shows the record with that id, or a reply of that post.
    bool shownAnywhere(const std::string& id) const {
        for (const auto& screen : navigation->viewControllers()) {
            if (auto list = std::dynamic_pointer_cast<TopicDetailsViewController>(screen)) {
                if (holds(list->topicArray, id, &ZQNoteInfo::postId)) {
                    return true;
                }
            } else if (auto post = std::dynamic_pointer_cast<TopicNoteReplyViewController>(screen)) {
                if (post->passInfo->postId.text() == id ||
                    holds(post->noteArray, id, &ZQNoteInfo::commentId)) {
                    return true;
                }
            } else if (auto supporters = std::dynamic_pointer_cast<TopicSupportViewController>(screen)) {
                if (supporters->passPostId.text() == id) {
                    return true;
                }
            } else if (auto shown = std::dynamic_pointer_cast<TopicFloorViewController>(screen)) {
                if (shown->passPostId.text() == id ||
                    holds(shown->commentArray, id, &ZQNoteInfo::commentId)) {
                    return true;
                }
            }
        }
        return false;
    }
    static bool holds(const std::vector<std::shared_ptr<ZQNoteInfo>>& records, const std::string& id,
                      kit::Value ZQNoteInfo::*field) {
        return std::any_of(records.begin(), records.end(),
                           [&](const auto& record) { return ((*record).*field).text() == id; });
    }
};

TEST_P(PostDeletionEverywhereTest, EveryScreenShowingItLetsItGo) {
    serve(false);
    ASSERT_TRUE(openList(listPage(true)));
    openPost();
    server().reply(opType(), FakeReply::stall());
    askAndLeave();
    standAgain();
    ASSERT_TRUE(shownAnywhere(deletedId()));

    serve(true);
    server().reply(opType(), FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().releaseStalled();
    waitFor([&] { return !shownAnywhere(deletedId()); });
    device.advance(1);
    EXPECT_EQ(standingOverTheList(), GetParam().left);
    EXPECT_FALSE(shownAnywhere(deletedId()));
    EXPECT_EQ(server().commands(opType()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, PostDeletionEverywhereTest,
    ::testing::Values(
        Deletion{"postOpenedAgain", Deleted::post, Standing::nothingMore, {}},
        Deletion{"postUnderAFloorOfItsReply", Deleted::post, Standing::floorOfC1, {}},
        Deletion{"postUnderAnotherScreen", Deleted::post, Standing::anotherScreen, {"ViewController"}},
        Deletion{"postUnderItsSupporters", Deleted::post, Standing::supportersOfThePost, {}},
        Deletion{"replyOnThePostOpenedAgain",
                 Deleted::reply,
                 Standing::nothingMore,
                 {"TopicNoteReplyViewController"}},
        Deletion{"replyUnderItsFloor", Deleted::reply, Standing::floorOfC2, {"TopicNoteReplyViewController"}},
        Deletion{"replyUnderTheFloorOfAnother",
                 Deleted::reply,
                 Standing::floorOfC1,
                 {"TopicNoteReplyViewController", "TopicFloorViewController"}},
        Deletion{"answerInTheFloorOpenedAgain",
                 Deleted::answer,
                 Standing::floorOfC1,
                 {"TopicNoteReplyViewController", "TopicFloorViewController"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
