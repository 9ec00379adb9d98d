/*
 * Drives the reply bar and picture panel of the post screen through simulated taps, with a fake
 * server answering, and checks what is sent, shown and kept. Sending makes two requests in order:
 * the pictures go up first, as one empty part when there are none, and the file names in that
 * answer become the pics field of addPostComment. Success clears the bar, puts replyAdded into
 * listCodes and, on a short list, loads the replies again; a failure of either request leaves text
 * and pictures where they were. Tests that send a reply set both answers before they tap
 * senderButton.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/services/AssetsPickerController.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Screen.h"
#include "kit/ui/UiDriver.h"
#include "posts/EKEPreviewViewController.h"
#include "tests/src/posts/PostScreenFixture.h"
#include "ui/PickedPictures.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

std::vector<std::shared_ptr<kit::Image>> pickedPictures(int count) {
    std::vector<std::shared_ptr<kit::Image>> made;
    for (int i = 0; i < count; ++i) {
        // Each picture gets its own shade, red 0 for the first and 0.1 for the second. The 10.0
        // matters: an integer division would make the first ten alike.
        made.push_back(kit::Image::solid({40, 30}, kit::Color::rgba(i / 10.0, 0.5, 0.2)));
    }
    return made;
}

// The post screen of a post by "2002", ready to write a reply; the reply's pictures start empty.
class TopicReplyWritingTest : public PostScreenTest {
  protected:
    void SetUp() override {
        PostScreenTest::SetUp();
        // The reset is a static call, tied to no screen, so what one test did to the picker is
        // cleared before the next one starts.
        kit::ImagePickerController::resetDevice();
    }
    void TearDown() override { PostScreenTest::TearDown(); }

    // The post takes a row of its own in noteArray, so the screen ends up with count + 1 rows: 12
    // for 11 replies.
    std::shared_ptr<TopicNoteReplyViewController> openWithReplies(int count) {
        return openPost(makePost("2002"), supporters(1), replies(1, count), 1);
    }

    // The add-picture button, the panel's "ADD" item, "从相册中选取", then the chosen pictures.
    void pickFromLibrary(TopicNoteReplyViewController& screen, int count) {
        // The assertions here end only this helper when they fail; the calling test runs on and
        // reports its own failures after that.
        ASSERT_TRUE(device.ui().tap("addPicButton"));
        device.advance(1);
        // The add item stands behind the pictures, so its index equals their number: item 0 on an
        // empty panel, item 2 once two are picked.
        ASSERT_TRUE(screen.inputView->picCollection->tapItem(
            static_cast<int>(screen.replyWriter->pictures().size())));
        // Answer 1 opens the library; answer 0 of the same alert opens the camera.
        ASSERT_TRUE(device.ui().answerAlert(1));
        device.advance(1);
        auto* picker = dynamic_cast<kit::AssetsPickerController*>(device.topScreen());
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->choose(pickedPictures(count)));
        device.advance(1);
    }

    // Sets both answers in advance. fileNames must name as many files as there are pictures,
    // joined by commas, or the reply counts as failed; it is empty for a reply without pictures. A
    // replyRt other than 0 makes the server refuse the reply itself.
    void answerUploadAndReply(const std::string& fileNames, int replyRt = 0) {
        device.server().replyToUploads(
            FakeReply::xml("<rs><rt>0</rt><fileNames>" + fileNames + "</fileNames></rs>"));
        device.server().reply("addPostComment", FakeReply::xml("<rs><rt>" + std::to_string(replyRt) +
                                                               "</rt><fileName>ok</fileName></rs>"));
    }

    // Equals screenHeight() or more while the panel is out of sight, and screenHeight() minus the
    // panel's height when it is fully up.
    static double panelTop(const TopicNoteReplyViewController& screen) {
        return screen.picturePanel->frame().origin.y;
    }
    static double screenHeight() { return kit::Screen::mainScreen().height(); }
};

// Follows one reply from picking to reload. The panel's top starts at the screen's height H, moves
// to H - h for a panel of height h, and ends at H + h once the reply is accepted. The panel's
// items go from 3, two pictures and the add item, back to 1.
TEST_F(TopicReplyWritingTest, ATextWithPicturesIsUploadedThenSentEscapedAndTheInputIsCleared) {
    auto screen = openWithReplies(1);
    EXPECT_EQ(panelTop(*screen), screenHeight());
    pickFromLibrary(*screen, 2);
    EXPECT_EQ(panelTop(*screen), screenHeight() - screen->picturePanel->frame().size.height);
    EXPECT_EQ(screen->inputView->picCollection->numberOfItems(), 3);

    answerUploadAndReply("a.jpg,b.jpg");
    // Set before sending, because the accepted reply makes the screen ask for the replies again
    // without another tap. One more reply than at the start tells the new list from the old.
    device.server().reply("getPostComment", FakeReply::xml(replies(1, 2)));
    ASSERT_TRUE(device.ui().paste("inputText", "跑 & <走>"));
    ASSERT_TRUE(device.ui().tap("senderButton"));

    ASSERT_TRUE(device.server().waitForUploads(1));
    EXPECT_EQ(device.server().uploads()[0].parts.size(), 2u);
    ASSERT_TRUE(device.server().waitForCommands("addPostComment"));
    const ReceivedCommand reply = device.server().commands("addPostComment")[0];
    // The fields are compared after parsing, where the text reads as typed; the check on raw below
    // proves that it was escaped on the wire. Without escaping, the < in the text would break the
    // XML.
    EXPECT_EQ(
        reply.fields,
        (Fields{{"userId", "1001"}, {"postId", "P7"}, {"content", "跑 & <走>"}, {"pics", "a.jpg,b.jpg"}}));
    EXPECT_NE(reply.raw.find("<content>跑 &amp; &lt;走&gt;</content>"), std::string::npos);

    waitFor([&] { return listCodes == std::vector<std::int64_t>{TopicNoteReplyViewController::replyAdded}; });
    EXPECT_TRUE(toastShown("回复成功"));
    EXPECT_TRUE(screen->replyWriter->pictures().empty());
    EXPECT_EQ(screen->inputView->picCollection->numberOfItems(), 1);
    EXPECT_EQ(screen->inputView->inputText->text(), "");
    EXPECT_FALSE(screen->inputView->placeholderView->hidden);
    EXPECT_TRUE(screen->showLoad->loadbackView()->hidden);
    device.advance(1);
    EXPECT_EQ(panelTop(*screen), screenHeight() + screen->picturePanel->frame().size.height);

    // Two rows were loaded: the replies come again from page 1 and show the new one.
    waitFor([&] { return screen->noteArray.size() == 3; });
    const auto pages = device.server().commands("getPostComment");
    ASSERT_EQ(pages.size(), 2u);
    // The first request came from opening the screen. The second carries commentId 0, which asks
    // from the beginning instead of after the last loaded reply.
    EXPECT_EQ(pages[1].field("commentId"), "0");
}

// The server took the reply: answered after the user went back, the post list still counts it.
TEST_F(TopicReplyWritingTest, AReplyAnsweredAfterTheUserLeftStillCountsOnThePostList) {
    auto screen = openWithReplies(1);
    // A weak pointer watches the screen without keeping it alive, so expired() can show at the end
    // whether anything else still holds it.
    std::weak_ptr<TopicNoteReplyViewController> left = screen;
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames></fileNames></rs>"));
    // The stalled answer keeps the request open, which leaves time to go back before the server
    // has spoken.
    device.server().reply("addPostComment", FakeReply::stall());
    ASSERT_TRUE(device.ui().paste("inputText", "加油"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    // The command must have reached the server before the pop; otherwise the test would cover
    // leaving before sending, not after.
    ASSERT_TRUE(device.server().waitForCommands("addPostComment"));
    navigation->popViewControllerAnimated(false);
    // Drops the test's own reference. As long as it existed, the screen could not expire.
    screen.reset();

    device.server().answerStalled("addPostComment", 0, FakeReply::xml(rt(0)));
    waitFor([&] { return listCodes == std::vector<std::int64_t>{TopicNoteReplyViewController::replyAdded}; });
    EXPECT_TRUE(toastShown("回复成功"));
    // The release is checked only after pending work has run, since the reply's handling may hold
    // the screen until then.
    settle();
    EXPECT_TRUE(left.expired()) << "the screen is let go once its reply was handled";
}

TEST_F(TopicReplyWritingTest, ATakenPictureAloneIsAReply) {
    auto screen = openWithReplies(1);
    ASSERT_TRUE(device.ui().tap("addPicButton"));
    ASSERT_TRUE(screen->inputView->picCollection->tapItem(0));
    ASSERT_TRUE(device.ui().answerAlert(0));
    device.advance(1);
    auto* camera = dynamic_cast<kit::ImagePickerController*>(device.topScreen());
    ASSERT_NE(camera, nullptr);
    // The camera hands over a picture marked as turned to the right. The reply keeps it as Up, so
    // the turn is settled before the upload.
    ASSERT_TRUE(camera->pick(std::make_shared<kit::Image>(40, 30, 1.0, kit::Image::Orientation::Right)));
    device.advance(1);
    EXPECT_EQ(device.topScreen(), screen.get());
    ASSERT_EQ(screen->replyWriter->pictures().size(), 1u);
    EXPECT_EQ(screen->replyWriter->pictures().images()[0]->orientation(), kit::Image::Orientation::Up);

    answerUploadAndReply("c.jpg");
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.server().waitForCommands("addPostComment"));
    // An empty content is still sent as a field; the picture alone makes the reply valid.
    EXPECT_EQ(device.server().commands("addPostComment")[0].fields,
              (Fields{{"userId", "1001"}, {"postId", "P7"}, {"content", ""}, {"pics", "c.jpg"}}));
    waitFor([&] { return listCodes.size() == 1; });
}

TEST_F(TopicReplyWritingTest, NeitherTextNorPictureIsRefused) {
    openWithReplies(1);
    ASSERT_TRUE(device.ui().tap("senderButton"));
    auto alert = std::dynamic_pointer_cast<kit::AlertView>(kit::UiDriver::frontDialog());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, "回帖内容不能为空");
    ASSERT_TRUE(device.ui().answerAlert(0));
    // Gives a request that was wrongly started time to arrive, so that the empty lists below mean
    // something.
    settle();
    EXPECT_TRUE(device.server().uploads().empty());
    EXPECT_TRUE(device.server().commands("addPostComment").empty());
}

// One way for a reply to fail. The name becomes the test's suffix, so it must be unique and made
// of letters, digits or underscores.
struct ReplyFailure {
    const char* name;
    FakeReply upload;
    // Matters only if the upload was accepted. The upload cases leave it at 0, so a reply sent in
    // spite of a failed upload would succeed and show up in listCodes.
    int replyRt;
    // Seconds to let pass after the upload arrived; 0 where the server answers at once.
    double wait;
};

class TopicReplyFailureTest : public TopicReplyWritingTest,
                              public ::testing::WithParamInterface<ReplyFailure> {};

// However the reply fails, the text and the pickedPictures stay for another try.
TEST_P(TopicReplyFailureTest, KeepsTextAndPictures) {
    auto screen = openWithReplies(1);
    pickFromLibrary(*screen, 1);
    device.server().replyToUploads(GetParam().upload);
    device.server().reply("addPostComment", FakeReply::xml("<rs><rt>" + std::to_string(GetParam().replyRt) +
                                                           "</rt><fileName>ok</fileName></rs>"));
    ASSERT_TRUE(device.ui().paste("inputText", "晨跑"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.server().waitForUploads(1));
    device.advance(GetParam().wait);
    // The loading picture disappears when the attempt is over, whichever request failed, so the
    // checks below do not run too early.
    ASSERT_TRUE(device.waitFor([&] { return !screen->showLoad->loadImage()->isVisible(); }));
    settle();
    EXPECT_TRUE(listCodes.empty());
    EXPECT_FALSE(toastShown("回复成功"));
    EXPECT_EQ(screen->inputView->inputText->text(), "晨跑");
    EXPECT_EQ(screen->replyWriter->pictures().size(), 1u);
    // The one request is from opening the screen: a failed reply does not reload the list.
    EXPECT_EQ(device.server().commands("getPostComment").size(), 1u);
}

// Four cases fail in the upload and one in the reply. An upload with rt 0 still fails when its
// names do not match the one picture, with none or with two. The stalled upload needs 61 seconds
// to be given up.
INSTANTIATE_TEST_SUITE_P(
    Failures, TopicReplyFailureTest,
    ::testing::Values(ReplyFailure{"UploadRefused", FakeReply::xml("<rs><rt>1</rt></rs>"), 0, 0},
                      ReplyFailure{"UploadTimedOut", FakeReply::stall(), 0, 61},
                      ReplyFailure{"UploadNamesNoFile", FakeReply::xml("<rs><rt>0</rt></rs>"), 0, 0},
                      ReplyFailure{"UploadNamesTwoFilesForOnePicture",
                                   FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg,b.jpg</fileNames></rs>"), 0,
                                   0},
                      ReplyFailure{"ReplyRefused",
                                   FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"), 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Eleven replies and the post make 12 rows, just past the limit of eleven. The reply still counts
// on the post list, but the one getPostComment from opening stays the only one.
TEST_F(TopicReplyWritingTest, WithMoreThanElevenRowsLoadedTheRepliesAreNotFetchedAgain) {
    auto screen = openWithReplies(11);
    ASSERT_EQ(screen->noteArray.size(), 12u);
    answerUploadAndReply("");
    ASSERT_TRUE(device.ui().paste("inputText", "好"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitFor([&] { return listCodes.size() == 1; });
    settle();
    EXPECT_EQ(device.server().commands("getPostComment").size(), 1u);
}

TEST_F(TopicReplyWritingTest, PicturesPickedForOnePostNeverGoWithAReplyToAnother) {
    // Post A's screen leaves without its back button, its pictures still picked.
    auto first = openWithReplies(1);
    pickFromLibrary(*first, 2);
    // Popping directly bypasses whatever the back button does, so clearing the pictures there
    // would not be enough to pass.
    navigation->popViewControllerAnimated(false);
    device.advance(1);
    first.reset();

    auto next = std::dynamic_pointer_cast<TopicNoteReplyViewController>(
        kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicNoteReplyViewController"));
    next->passInfo = makePost("2002");
    // Another post id tells the two replies apart: a reply sent for the first post would carry P7.
    next->passInfo->postId = "P8";
    navigation->pushViewController(next, false);
    // One request came from each screen, so a count of 2 means that the second screen has asked
    // for its replies.
    waitFor([&] { return device.server().commands("getPostComment").size() == 2; });
    EXPECT_EQ(next->inputView->picCollection->numberOfItems(), 1) << "only the add item";

    answerUploadAndReply("");
    ASSERT_TRUE(device.ui().paste("inputText", "好"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.server().waitForCommands("addPostComment"));
    const auto uploads = device.server().uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // No picture: the one empty part an empty list is sent as.
    ASSERT_EQ(uploads[0].parts.size(), 1u);
    EXPECT_TRUE(uploads[0].parts[0].content.empty());
    const auto reply = device.server().commands("addPostComment")[0];
    EXPECT_EQ(reply.field("postId"), "P8");
    EXPECT_EQ(reply.field("pics"), "");
}

TEST_F(TopicReplyWritingTest, APictureDeletedInThePreviewLeavesThePanel) {
    auto screen = openWithReplies(1);
    pickFromLibrary(*screen, 2);
    // Items start at 0 with the pictures, so this opens the second picture in the preview; only
    // the item after the last picture adds one.
    ASSERT_TRUE(screen->inputView->picCollection->tapItem(1));
    device.advance(1);
    auto* preview = dynamic_cast<EKEPreviewViewController*>(device.topScreen());
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(device.ui().tap("btnDelete"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(device.ui().tap("btnBack"));
    device.advance(1);
    EXPECT_EQ(device.topScreen(), screen.get());
    // Three items became two: the picture left and the add item.
    EXPECT_EQ(screen->inputView->picCollection->numberOfItems(), 2);
}

}  // namespace
