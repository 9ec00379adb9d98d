/*
 * Checks that sending a picture still ends properly when the user has left the sending screen
 * before the server answers. Each case opens a reply or a new post, picks a picture, sends, goes
 * back while the upload or the command is held, and then releases an answer or lets the request
 * time out. The result is read from the toast, from the success callbacks counted in the fixture,
 * and from what reached the fake server. Stalled replies must be set up before sending, and the
 * clock is moved by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kit/services/AssetsPickerController.h"
#include "kit/services/ImagePickerController.h"
#include "net/UrlPostImg.h"
#include "posts/TopicNoteViewController.h"
#include "tests/src/posts/PostScreenFixture.h"

namespace {

// The two writes that carry pictures: a reply on the post screen and a new post in the composer,
// each an upload and then the command naming what was uploaded.
enum class PictureWriter { reply, post };
enum class HeldStep { upload, command };
// The order matters: caseName uses the value as an index into its list of words.
enum class Answer { accepted, refused, timedOut };

using PictureWriteCase = std::tuple<PictureWriter, HeldStep, Answer>;

// The user picks a picture, writes, sends and goes back while the server holds one step's answer;
// the answer then comes, over the screen in front.
class PostPictureWriteTest : public PostScreenTest, public ::testing::WithParamInterface<PictureWriteCase> {
  protected:
    // The screen on top before anything is opened is remembered, since leaving must lead back to
    // exactly that one.
    void SetUp() override {
        PostScreenTest::SetUp();
        kit::ImagePickerController::resetDevice();
        front = device.topScreen();
    }

    PictureWriter writer() const { return std::get<0>(GetParam()); }
    HeldStep held() const { return std::get<1>(GetParam()); }
    Answer answer() const { return std::get<2>(GetParam()); }
    bool isReply() const { return writer() == PictureWriter::reply; }
    const char* command() const { return isReply() ? "addPostComment" : "addPost"; }
    // Only an accepted upload is followed by its command.
    bool commandSent() const { return held() == HeldStep::command || answer() == Answer::accepted; }

    // A refusal reads differently for each step, "系统忙" for the upload and "上传失败" for the command,
    // while a timeout gives the same text for both.
    std::string told() const {
        switch (answer()) {
            case Answer::accepted:
                return isReply() ? "回复成功" : "发表帖子成功";
            case Answer::refused:
                return held() == HeldStep::upload ? "系统忙" : "上传失败";
            case Answer::timedOut:
                break;
        }
        return "网络不给力";
    }
    // A reply must have reported exactly one code to the list and a post must have called back
    // exactly once, so a success reported twice fails as well.
    bool succeeded() const {
        return isReply() ? listCodes == std::vector<std::int64_t>{TopicNoteReplyViewController::replyAdded}
                         : published == 1;
    }

    std::shared_ptr<kit::ViewController> open() {
        if (isReply()) {
            return openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
        }
        auto composer = std::dynamic_pointer_cast<TopicNoteViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicNoteViewController"));
        composer->passSocId = "88";
        // The counter lives in the fixture, so the callback can still be counted after the
        // composer has been left.
        composer->issueCommentSuccess([this] { ++published; });
        navigation->pushViewController(composer, false);
        device.advance(1);
        return composer;
    }

    // The picture grid's "ADD", "从相册中选取", then one picture.
    void pickOnePicture(kit::ViewController& screen) {
        // The reply's grid sits in a panel that its button has to bring up first; the composer's
        // grid is reached directly.
        kit::CollectionView* grid = nullptr;
        if (isReply()) {
            ASSERT_TRUE(device.ui().tap("addPicButton"));
            device.advance(1);
            grid = dynamic_cast<TopicNoteReplyViewController&>(screen).inputView->picCollection.get();
        } else {
            grid = dynamic_cast<TopicNoteViewController&>(screen).conllection;
        }
        ASSERT_TRUE(grid->tapItem(0));
        ASSERT_TRUE(device.ui().answerAlert(1));
        device.advance(1);
        auto* picker = dynamic_cast<kit::AssetsPickerController*>(device.topScreen());
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->choose({kit::Image::solid({40, 30}, kit::Color::rgba(0.3, 0.5, 0.2))}));
        device.advance(1);
    }

    void send() {
        ASSERT_TRUE(device.ui().paste(isReply() ? "inputText" : "commentText", "河边十公里"));
        ASSERT_TRUE(device.ui().tap(isReply() ? "senderButton" : "issueCommentBtn"));
        ASSERT_TRUE(device.server().waitForUploads(1));
        // With the command held, the upload is answered at once, so the test also waits for the
        // command to arrive. Otherwise the user could leave before the step under test had begun.
        if (held() == HeldStep::command) {
            ASSERT_TRUE(device.server().waitForCommands(command()));
        }
        settle();
    }

    // The composer asks before it lets the user go.
    void leave() {
        ASSERT_TRUE(device.ui().tap("backBtn"));
        if (!isReply()) {
            ASSERT_TRUE(device.ui().answerAlert(0));
        }
        device.advance(1);
        ASSERT_EQ(device.topScreen(), front);
    }

    void releaseHeld() {
        // A timeout needs no answer: the stall stays and the clock moves on by the time limit of
        // whichever request is held, as uploads and commands have separate ones.
        if (answer() == Answer::timedOut) {
            device.advance(held() == HeldStep::upload ? UrlPostImg::requestTime
                                                      : UseUrlConnect::defaultRequestTime);
            return;
        }
        // Code "0" accepts and "1" refuses. The answer is put in place before the stalled request
        // is released.
        const std::string code = answer() == Answer::accepted ? "0" : "1";
        if (held() == HeldStep::upload) {
            device.server().replyToUploads(
                FakeReply::xml("<rs><rt>" + code + "</rt><fileNames>a.jpg</fileNames></rs>"));
        } else {
            device.server().reply(command(), FakeReply::xml(rt(std::stoi(code))));
        }
        device.server().releaseStalled();
    }

    kit::ViewController* front = nullptr;
    int published = 0;
};

TEST_P(PostPictureWriteTest, AnAnswerHeldUntilTheUserLeftIsToldOverTheScreenInFront) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // A weak reference watches the sending screen without keeping it alive, so the last check can
    // tell whether it was freed.
    std::weak_ptr<kit::ViewController> sender = screen;
    // The step that is not held gets its accepting answer beforehand. With the upload held and
    // later accepted, the command that follows is therefore answered without further help.
    if (held() == HeldStep::upload) {
        device.server().replyToUploads(FakeReply::stall());
        device.server().reply(command(), FakeReply::xml(rt(0)));
    } else {
        device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"));
        device.server().reply(command(), FakeReply::stall());
    }
    pickOnePicture(*screen);
    send();
    leave();
    // The test's own strong reference has to go, or the screen could not expire at the end.
    screen.reset();

    releaseHeld();
    waitForToast(told());
    // Settling after the toast gives any late second effect time to show before the counts and the
    // front screen are checked.
    settle();
    EXPECT_EQ(device.topScreen(), front);
    EXPECT_EQ(succeeded(), answer() == Answer::accepted);
    if (answer() != Answer::accepted) {
        EXPECT_FALSE(toastShown(isReply() ? "回复成功" : "发表帖子成功"));
    }

    const auto uploads = device.server().uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].parts.size(), 1u);
    const auto commands = device.server().commands(command());
    // A refused or timed-out upload must send no command at all; in the other cases exactly one
    // goes out, carrying the file name from the upload's answer.
    ASSERT_EQ(commands.size(), commandSent() ? 1u : 0u);
    if (commandSent()) {
        EXPECT_EQ(commands[0].field("pics"), "a.jpg");
    }
    EXPECT_TRUE(sender.expired()) << "the screen is let go once its write was handled";
}

// Builds names such as "ReplyUploadHeldAccepted" or "PostCommandHeldTimedOut", distinct for each
// combination.
std::string caseName(const ::testing::TestParamInfo<PictureWriteCase>& info) {
    const char* answers[] = {"Accepted", "Refused", "TimedOut"};
    return std::string(std::get<0>(info.param) == PictureWriter::reply ? "Reply" : "Post") +
           (std::get<1>(info.param) == HeldStep::upload ? "UploadHeld" : "CommandHeld") +
           answers[static_cast<int>(std::get<2>(info.param))];
}

// Two writers, two held steps and three answers give 12 cases.
INSTANTIATE_TEST_SUITE_P(Writes, PostPictureWriteTest,
                         ::testing::Combine(::testing::Values(PictureWriter::reply, PictureWriter::post),
                                            ::testing::Values(HeldStep::upload, HeldStep::command),
                                            ::testing::Values(Answer::accepted, Answer::refused,
                                                              Answer::timedOut)),
                         caseName);

}  // namespace
