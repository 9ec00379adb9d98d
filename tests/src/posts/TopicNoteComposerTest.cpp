/*
 * Drives the post composer screen with taps, pasted text and picked pictures, and checks the
 * requests that reach a fake server. Publishing takes two steps: the pictures are uploaded, then
 * addPost carries the file names from the upload's reply together with the text, the circle and
 * the user. Picked pictures live outside the screen in a store kept per user, so a test can
 * replace the composer or the user and look at what the next composer shows. A stalled addPost
 * reply holds a post in flight while the test moves to another screen; releasing it later plays
 * the late answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/services/AssetsPickerController.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/UiDriver.h"
#include "posts/EKEPreviewViewController.h"
#include "posts/PostComposerScreens.h"
#include "posts/TopicNoteViewController.h"
#include "store/ZQFileCenter.h"
#include "tests/support/Device.h"
#include "ui/PickedPictures.h"
#include "ui/ZQShowMessage.h"

namespace {

// Size, green and blue are fixed, so the red value is what tells one picture from another.
std::shared_ptr<kit::Image> picture(double red) {
    return kit::Image::solid({40, 30}, kit::Color::rgba(red, 0.5, 0.2));
}

std::vector<std::shared_ptr<kit::Image>> pictures(int count) {
    std::vector<std::shared_ptr<kit::Image>> made;
    for (int i = 0; i < count; ++i) {
        // Dividing by 10.0 keeps the fraction: three pictures get reds 0.0, 0.1 and 0.2, where an
        // integer division would make them all 0.
        made.push_back(picture(i / 10.0));
    }
    return made;
}

// A logged-in user who opened the composer of circle 88 from a screen standing for the post list.
class TopicNoteComposerTest : public ::testing::Test {
  protected:
    // The order matters: the composer is created from the storyboard by its identifier, so the
    // screens are registered first, and the user is saved before a composer opens for that user.
    void SetUp() override {
        device.launch();
        registerPostComposerScreens(kit::Storyboard::main());
        kit::ImagePickerController::resetDevice();
        logIn("12");
        openComposer();
    }

    // The server stops before the device settles, so the work still pending runs out without new
    // answers coming in.
    void TearDown() override {
        device.server().stop();
        device.settle();
    }

    // Only the id is filled in. A test may call this again to change the user midway, and then
    // calls openComposer so that a composer is created under the new id.
    static void logIn(const std::string& userId) {
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    }
    // The pictures the composer keeps for user 12.
    static PickedPictures& picked() { return *PickedPictures::forComposer("12"); }

    // Builds a new list and a new navigation stack as the window's root. A second call therefore
    // drops the earlier screens, while the picked pictures stay, because they are not held by the
    // screen.
    void openComposer() {
        list = std::make_shared<kit::ViewController>();
        navigation = kit::NavigationController::make(list);
        device.delegate().window->setRootViewController(navigation);
        pushComposer("88");
    }
    // Replaces the composer member, so later checks look at the newest composer. The ASSERT ends
    // only this helper and not the calling test, since a fatal gtest failure just returns from the
    // current function.
    void pushComposer(const std::string& socId) {
        composer = std::dynamic_pointer_cast<TopicNoteViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicNoteViewController"));
        ASSERT_TRUE(composer);
        // The circle and the success callback are set before the push, so they are in place when
        // the screen appears. Each composer's callback raises the same counter, so successes add
        // up across composers of one test.
        composer->passSocId = socId;
        composer->issueCommentSuccess([this] { ++publishedCount; });
        navigation->pushViewController(composer, false);
        device.advance(1);
    }
    // The user leaves the composer while its post is in flight and opens one of that circle.
    void leaveForComposerOf(const std::string& socId) {
        // The pop skips the back button and its question, so the pictures are not dropped on the
        // way out.
        navigation->popViewControllerAnimated(false);
        device.advance(1);
        pushComposer(socId);
    }

    // "ADD", then "从相册中选取", then the chosen pictures.
    void pickFromLibrary(int count) {
        // The "ADD" cell comes right after the pictures, so its index equals their number: with 2
        // picked it is item 2. This holds for user 12, whose store picked() reads, and only below
        // nine pictures, since a full grid has no "ADD".
        ASSERT_TRUE(composer->conllection->tapItem(static_cast<int>(picked().size())));
        ASSERT_TRUE(device.ui().answerAlert(1));
        device.advance(1);
        auto* picker = dynamic_cast<kit::AssetsPickerController*>(device.topScreen());
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->choose(pictures(count)));
        device.advance(1);
    }

    // Compares addresses, so an older composer in front does not count once pushComposer has
    // replaced the member.
    bool composerInFront() const { return device.topScreen() == composer.get(); }
    // Gives an empty string both when no dialog is in front and when the front dialog is not an
    // AlertView, because the cast of either yields null.
    std::string frontAlertMessage() const {
        auto alert = std::dynamic_pointer_cast<kit::AlertView>(kit::UiDriver::frontDialog());
        return alert ? alert->message : "";
    }

    // Declared first and so destroyed last: the screens below are released while the device still
    // exists.
    Device device;
    std::shared_ptr<kit::ViewController> list;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<TopicNoteViewController> composer;
    int publishedCount = 0;
};

// Two pictures travel as two parts of one upload, and the two names from its reply become the pics
// field unchanged. The text holds markup and an ampersand to show that it arrives exactly as
// typed.
TEST_F(TopicNoteComposerTest, PublishesTheTextAndThePicturesItUploadedFirst) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg,b.jpg</fileNames></rs>"));
    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt><fileName>ok</fileName></rs>"));
    pickFromLibrary(2);
    ASSERT_TRUE(device.ui().paste("commentText", "<b>跑 & 走</b>"));
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));

    ASSERT_TRUE(device.server().waitForUploads(1));
    EXPECT_EQ(device.server().uploads()[0].parts.size(), 2u);
    ASSERT_TRUE(device.server().waitForCommands("addPost"));
    const ReceivedCommand post = device.server().commands("addPost")[0];
    // The fields are compared as an ordered list of pairs, so a changed order fails as well as a
    // changed value.
    EXPECT_EQ(post.fields,
              (std::vector<std::pair<std::string, std::string>>{
                  {"socId", "88"}, {"pics", "a.jpg,b.jpg"}, {"text", "<b>跑 & 走</b>"}, {"userId", "12"}}));
    // The answer arrives asynchronously; the callback is the sign that it was handled. Only then
    // does the extra step let the composer close before the front screen is checked.
    ASSERT_TRUE(device.waitFor([&] { return publishedCount == 1; }));
    device.advance(1);
    EXPECT_EQ(device.topScreen(), list.get());
    EXPECT_TRUE(picked().empty());
    const auto toasts = ZQShowMessage::toastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "发表帖子成功"), toasts.end());
}

// With no picture picked, zero names are the right number. The same reply is a failure in the
// NoFileNames case below, where one picture waits for its name.
TEST_F(TopicNoteComposerTest, ATextOnlyPostIsPostedWhenTheUploadNamesNoFile) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_TRUE(device.ui().paste("commentText", "晨跑十公里"));
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    ASSERT_TRUE(device.server().waitForCommands("addPost"));
    EXPECT_EQ(device.server().commands("addPost")[0].fields,
              (std::vector<std::pair<std::string, std::string>>{
                  {"socId", "88"}, {"pics", ""}, {"text", "晨跑十公里"}, {"userId", "12"}}));
    ASSERT_TRUE(device.waitFor([&] { return publishedCount == 1; }));
}

TEST_F(TopicNoteComposerTest, AnEmptyPostIsRefusedButBlanksAreText) {
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    EXPECT_EQ(frontAlertMessage(), "写点内容或照片再发布吧");
    ASSERT_TRUE(device.ui().answerAlert(0));
    // Gives a wrongly started upload time to reach the server; without it the check for no uploads
    // could pass too early.
    device.settle();
    EXPECT_TRUE(device.server().uploads().empty());

    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames></fileNames></rs>"));
    // Three blanks count as content and are sent untrimmed. Only the request is checked, so no
    // addPost reply is set here.
    ASSERT_TRUE(device.ui().paste("commentText", "   "));
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    ASSERT_TRUE(device.server().waitForCommands("addPost"));
    EXPECT_EQ(device.server().commands("addPost")[0].field("text"), "   ");
}

// One way an upload can fail. The name becomes the suffix of the test's name, so it has to be
// unique and made of characters gtest accepts there.
struct UploadFailure {
    const char* name;
    FakeReply reply;
    // How far the clock is moved once the upload has reached the server. It is 0 when the reply
    // itself ends the upload, and 61 for the stalled reply, which ends only by running out of
    // time.
    double wait;
};

class TopicNoteUploadFailureTest : public TopicNoteComposerTest,
                                   public ::testing::WithParamInterface<UploadFailure> {};

// However the upload fails, nothing is posted and the text and pictures stay for another try.
TEST_P(TopicNoteUploadFailureTest, KeepsTextAndPictures) {
    device.server().replyToUploads(GetParam().reply);
    pickFromLibrary(1);
    ASSERT_TRUE(device.ui().paste("commentText", "晨跑"));
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    // The upload must be in flight before the clock moves; otherwise the 61 of the stalled case
    // could pass before there is a request to time out.
    ASSERT_TRUE(device.server().waitForUploads(1));
    device.advance(GetParam().wait);
    // The hidden loading picture marks the failure as handled, so the checks below do not run
    // while the upload is still open.
    ASSERT_TRUE(device.waitFor([&] { return composer->showLoad->loadImage()->hidden; }));
    EXPECT_TRUE(device.server().commands("addPost").empty());
    EXPECT_TRUE(composerInFront());
    EXPECT_EQ(composer->commentText->text(), "晨跑");
    EXPECT_EQ(picked().size(), 1u);
    EXPECT_EQ(publishedCount, 0);
}

// The last two cases have result code 0 and still fail, because the number of names must match the
// number of pictures: none for one picture, or two for one picture.
INSTANTIATE_TEST_SUITE_P(
    Failures, TopicNoteUploadFailureTest,
    ::testing::Values(UploadFailure{"Busy", FakeReply::xml("<rs><rt>1</rt></rs>"), 0},
                      UploadFailure{"OtherCode", FakeReply::xml("<rs><rt>5</rt></rs>"), 0},
                      UploadFailure{"TimedOut", FakeReply::stall(), 61},
                      UploadFailure{"NoFileNames", FakeReply::xml("<rs><rt>0</rt></rs>"), 0},
                      UploadFailure{"TwoNamesForOnePicture",
                                    FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg,b.jpg</fileNames></rs>"),
                                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the limit of nine: 0 pictures give 1 item, 7 give 8 with "ADD" at index 7, and 9 give 9
// items with a picture at index 8 where "ADD" would have been.
TEST_F(TopicNoteComposerTest, TheGridOffersAddUntilNinePicturesAndThePickerOnlyWhatIsLeft) {
    EXPECT_EQ(composer->conllection->numberOfItems(), 1);
    EXPECT_NE(composer->conllection->cellForItemAtIndexPath({0, 0})->findByIdentifier("ADD"), nullptr);

    pickFromLibrary(7);
    EXPECT_EQ(composer->conllection->numberOfItems(), 8);
    ASSERT_TRUE(composer->conllection->tapItem(7));
    ASSERT_TRUE(device.ui().answerAlert(1));
    device.advance(1);
    auto* picker = dynamic_cast<kit::AssetsPickerController*>(device.topScreen());
    ASSERT_NE(picker, nullptr);
    // Nine less the seven already picked leaves two.
    EXPECT_EQ(picker->maximumNumberOfSelection, 2);
    // A refused choice leaves the picker open, which is why the same picker can take two pictures
    // on the next line.
    EXPECT_FALSE(picker->choose(pictures(3)));
    ASSERT_TRUE(picker->choose(pictures(2)));
    device.advance(1);
    EXPECT_EQ(composer->conllection->numberOfItems(), 9);
    EXPECT_EQ(composer->conllection->cellForItemAtIndexPath({0, 8})->findByIdentifier("ADD"), nullptr);
}

TEST_F(TopicNoteComposerTest, ATakenPictureIsAddedUpright) {
    ASSERT_TRUE(composer->conllection->tapItem(0));
    ASSERT_TRUE(device.ui().answerAlert(0));
    device.advance(1);
    auto* camera = dynamic_cast<kit::ImagePickerController*>(device.topScreen());
    ASSERT_NE(camera, nullptr);
    // Marked as turned to the right, so the check for Up below shows that the composer stored a
    // redrawn or turned picture and not this one as it came.
    auto sideways = std::make_shared<kit::Image>(40, 30, 1.0, kit::Image::Orientation::Right);
    ASSERT_TRUE(camera->pick(sideways));
    device.advance(1);
    ASSERT_EQ(picked().size(), 1u);
    EXPECT_EQ(picked().images()[0]->orientation(), kit::Image::Orientation::Up);
    EXPECT_FALSE(picked().jpegs()[0].empty());
    EXPECT_EQ(composer->conllection->numberOfItems(), 2);
    EXPECT_TRUE(composerInFront());
}

// Button 1 of the question stays and button 0 leaves. Two pictures and "ADD" make the three items
// seen by the composer opened in between.
TEST_F(TopicNoteComposerTest, LeavingAsksAndOnlyAConfirmedLeaveDropsThePictures) {
    pickFromLibrary(2);
    ASSERT_TRUE(device.ui().tap("backBtn"));
    EXPECT_EQ(frontAlertMessage(), "确定退出编辑");
    ASSERT_TRUE(device.ui().answerAlert(1));
    EXPECT_TRUE(composerInFront());
    EXPECT_EQ(picked().size(), 2u);

    // Leaving another way keeps them for the next composer.
    navigation->popViewControllerAnimated(false);
    openComposer();
    EXPECT_EQ(composer->conllection->numberOfItems(), 3);

    ASSERT_TRUE(device.ui().tap("backBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    device.advance(1);
    EXPECT_EQ(device.topScreen(), list.get());
    EXPECT_TRUE(picked().empty());
}

// Runner 12 leaves pictures behind by the back gesture; the next runner's composer offers none of
// them and uploads none, and runner 12's are not offered again once they were dropped.
TEST_F(TopicNoteComposerTest, PicturesLeftByOneRunnerNeverReachTheNextRunnersComposer) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames></fileNames></rs>"));
    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt><fileName>ok</fileName></rs>"));
    pickFromLibrary(2);
    // Popping directly goes past the question of the back button, so runner 12's pictures are
    // still in the store at the change of user.
    navigation->popViewControllerAnimated(false);

    logIn("13");
    openComposer();
    EXPECT_EQ(composer->conllection->numberOfItems(), 1) << "only ADD";
    ASSERT_TRUE(device.ui().paste("commentText", "晨跑"));
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    ASSERT_TRUE(device.server().waitForCommands("addPost"));
    // Holds whether or not an upload was made: a part may be sent, but it must carry no picture
    // bytes.
    for (const ReceivedUpload& upload : device.server().uploads()) {
        for (const UploadPart& part : upload.parts) {
            EXPECT_TRUE(part.content.empty()) << part.filename;
        }
    }
    // Index 1 is pics, in the order socId, pics, text, userId.
    EXPECT_EQ(device.server().commands("addPost")[0].fields[1],
              (std::pair<std::string, std::string>{"pics", ""}));

    device.advance(1);
    // Coming back as runner 12 shows only "ADD", so the pictures did not outlast the other
    // runner's turn.
    logIn("12");
    openComposer();
    EXPECT_EQ(composer->conllection->numberOfItems(), 1);
}

TEST_F(TopicNoteComposerTest, ThePreviewPagesRoundAndDeletesFromTheComposersPicturesOnly) {
    pickFromLibrary(3);
    // This is a copy of the list, so it keeps all three pictures for comparison after the preview
    // has deleted some from the store.
    const auto shown = picked().images();
    ASSERT_TRUE(composer->conllection->tapItem(2));
    device.advance(1);
    auto* preview = dynamic_cast<EKEPreviewViewController*>(device.topScreen());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->previewImageView->image(), shown[2]);

    using Direction = kit::SwipeGestureRecognizer::Direction;
    // Paging wraps at both ends. From index 2 a left swipe goes to 0, a right swipe goes back to
    // 2, and another right swipe goes to 1.
    ASSERT_TRUE(device.ui().swipe("previewImageView", Direction::Left));
    EXPECT_EQ(preview->index, 0u);
    EXPECT_EQ(preview->previewImageView->image(), shown[0]);
    ASSERT_TRUE(device.ui().swipe("previewImageView", Direction::Right));
    EXPECT_EQ(preview->index, 2u);
    EXPECT_EQ(preview->previewImageView->image(), shown[2]);
    ASSERT_TRUE(device.ui().swipe("previewImageView", Direction::Right));
    EXPECT_EQ(preview->index, 1u);
    EXPECT_FALSE(device.ui().swipe("previewImageView", Direction::Up));
    EXPECT_EQ(preview->index, 1u);
    // Returns from index 1 to 2, so that the deletion below hits the last picture.
    ASSERT_TRUE(device.ui().swipe("previewImageView", Direction::Left));

    // Deleting the last picture shows the first.
    ASSERT_TRUE(device.ui().tap("btnDelete"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    EXPECT_EQ(preview->index, 0u);
    EXPECT_EQ(preview->previewImageView->image(), shown[0]);
    EXPECT_EQ(picked().images(), (std::vector{shown[0], shown[1]}));

    // Deleting the rest closes the preview; the grid then shows only "ADD".
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(device.ui().tap("btnDelete"));
        ASSERT_TRUE(device.ui().answerAlert(0));
    }
    device.advance(1);
    EXPECT_TRUE(composerInFront());
    EXPECT_EQ(composer->conllection->numberOfItems(), 1);
    // The encoded pictures must shrink in step with the images.
    EXPECT_EQ(picked().jpegs().size(), 0u);
}

// Published while a chat opened from a notification stands over it, the composer leaves the stack
// and the chat stays in front.
TEST_F(TopicNoteComposerTest, APublishedComposerClosesItselfUnderTheScreenOnTop) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    // The held reply keeps the composer on the stack until the chat has been pushed over it.
    device.server().reply("addPost", FakeReply::stall());
    ASSERT_TRUE(device.ui().paste("commentText", "晨跑十公里"));
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    ASSERT_TRUE(device.server().waitForCommands("addPost"));
    auto chat = std::make_shared<kit::ViewController>();
    navigation->pushViewController(chat, false);
    device.advance(1);

    // The new reply is set before the release, so the held request is answered with success.
    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    ASSERT_TRUE(device.waitFor([&] { return publishedCount == 1; }));
    device.advance(1);
    EXPECT_EQ(device.topScreen(), chat.get());
    // The composer is taken out from the middle of the stack, leaving the list directly under the
    // chat.
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<kit::ViewController>>{list, chat}));
}

// A composer opened while a post is in flight shows the pictures left by the first and takes no
// second post; the first post's success takes away only the pictures it sent, and the newer
// composer shows what is left.
TEST_F(TopicNoteComposerTest, ALateSuccessTakesAwayOnlyThePicturesItSent) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg,b.jpg</fileNames></rs>"));
    device.server().reply("addPost", FakeReply::stall());
    pickFromLibrary(2);
    // No text is pasted: pictures alone are enough to publish.
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    ASSERT_TRUE(device.server().waitForCommands("addPost"));
    leaveForComposerOf("88");
    EXPECT_FALSE(composer->issueCommentBtn->enabled);
    EXPECT_FALSE(device.ui().tap("issueCommentBtn"));
    // Picking is still allowed while the post is held. Two pictures sent, one new and "ADD" make
    // four items; after the success the new one and "ADD" make two.
    pickFromLibrary(1);
    ASSERT_EQ(composer->conllection->numberOfItems(), 4);
    const auto newer = picked().images().back();

    device.server().reply("addPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().releaseStalled();
    // The button of the newer composer is enabled again once the first post is answered, so it
    // serves as the sign to wait for.
    ASSERT_TRUE(device.waitFor([&] { return composer->issueCommentBtn->enabled; }));
    device.advance(1);
    EXPECT_TRUE(composerInFront());
    ASSERT_EQ(picked().size(), 1u);
    EXPECT_EQ(picked().images()[0], newer);
    EXPECT_EQ(composer->conllection->numberOfItems(), 2);
    EXPECT_EQ(device.server().commands("addPost").size(), 1u);
}

// A post held in circle 88: a composer opened meanwhile takes no second post of that circle, and
// one of another circle publishes its own.
struct SecondComposer {
    const char* name;
    const char* socId;
    // Whether the second composer's publish button is expected to work while the first post is
    // held.
    bool takesTaps;
};

class TopicNoteSecondComposerTest : public TopicNoteComposerTest,
                                    public ::testing::WithParamInterface<SecondComposer> {};

TEST_P(TopicNoteSecondComposerTest, IsHeldOnlyByAPostOfItsOwnCircle) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().reply("addPost", FakeReply::stall());
    ASSERT_TRUE(device.ui().paste("commentText", "第一篇"));
    ASSERT_TRUE(device.ui().tap("issueCommentBtn"));
    ASSERT_TRUE(device.server().waitForCommands("addPost"));
    leaveForComposerOf(GetParam().socId);
    EXPECT_EQ(composer->issueCommentBtn->enabled, GetParam().takesTaps);
    ASSERT_TRUE(device.ui().paste("commentText", "第二篇"));
    EXPECT_EQ(static_cast<bool>(device.ui().tap("issueCommentBtn")), GetParam().takesTaps);
    // A second addPost is awaited only where one is expected; in the same circle that wait would
    // fail.
    if (GetParam().takesTaps) {
        ASSERT_TRUE(device.server().waitForCommands("addPost", 2));
    }
    // Lets an unwanted second post arrive before the circles are compared.
    device.settle();
    EXPECT_EQ(device.server().fieldValues("addPost", "socId"),
              GetParam().takesTaps ? (std::vector<std::string>{"88", GetParam().socId})
                                   : std::vector<std::string>{"88"});
}

INSTANTIATE_TEST_SUITE_P(Circles, TopicNoteSecondComposerTest,
                         ::testing::Values(SecondComposer{"sameCircle", "88", false},
                                           SecondComposer{"otherCircle", "99", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
