/*
 * Tests the object that sends replies on a post, using a plain screen instead of the full post
 * screen. Sending goes through an upload and then a command, so the tests script both answers on
 * the fake server and watch the input bar, the loading overlay and a callback counter. Empty text
 * and the picture panel are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/ui/AlertView.h"
#include "kit/ui/Screen.h"
#include "kit/ui/UiDriver.h"
#include "posts/PostReplyWriter.h"
#include "tests/src/posts/PostScreenFixture.h"
#include "ui/PickedPictures.h"

namespace {

// The reply writer alone, on a bare screen: no post table, only the bar, the panel and the
// overlay it is given.
class PostReplyWriterTest : public PostScreenTest {
  protected:
    void SetUp() override {
        PostScreenTest::SetUp();
        navigation->pushViewController(screen, false);
        showLoad = ZQShowMessage::initView(screen->view(), 64);
        showLoad->setLoadState(true);
        writer = PostReplyWriter::make(*screen, showLoad, "1001", "P7", [this] { ++sent; });
    }
    void TearDown() override { PostScreenTest::TearDown(); }

    // Members are destroyed in reverse order, so the fixture drops its writer before the overlay
    // and the screen that were handed to it.
    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<PostReplyWriter> writer;
    int sent = 0;
};

TEST_F(PostReplyWriterTest, SendsTheTextAfterAnUploadOfNoPictureAndClearsTheBar) {
    // The upload takes place even without a picture; its answer names no file, and the command
    // then carries an empty "pics".
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().reply("addPostComment", FakeReply::xml(rt(0)));
    // The angle bracket and both kinds of quote must reach the command unchanged.
    ASSERT_TRUE(device.ui().paste("inputText", "配速 <5'30\""));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    EXPECT_FALSE(showLoad->loadImage()->hidden);
    ASSERT_TRUE(device.server().waitForCommands("addPostComment"));
    EXPECT_EQ(device.server().commands("addPostComment")[0].fields,
              (std::vector<std::pair<std::string, std::string>>{
                  {"userId", "1001"}, {"postId", "P7"}, {"content", "配速 <5'30\""}, {"pics", ""}}));
    waitFor([&] { return sent == 1; });
    EXPECT_TRUE(toastShown("回复成功"));
    EXPECT_EQ(writer->inputView->inputText->text(), "");
    EXPECT_TRUE(showLoad->loadImage()->hidden);
}

TEST_F(PostReplyWriterTest, ARefusedReplyKeepsTheTextAndTellsNoOne) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().reply("addPostComment", FakeReply::xml(rt(1)));
    ASSERT_TRUE(device.ui().paste("inputText", "晨跑"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.server().waitForCommands("addPostComment"));
    // The loading picture disappearing marks the refusal as handled; settling then leaves time for
    // a wrong callback to show up in the counter.
    waitFor([&] { return showLoad->loadImage()->hidden; });
    settle();
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(writer->inputView->inputText->text(), "晨跑");
}

TEST_F(PostReplyWriterTest, NothingWrittenIsRefusedBeforeAnyUpload) {
    ASSERT_TRUE(device.ui().tap("senderButton"));
    auto alert = std::dynamic_pointer_cast<kit::AlertView>(kit::UiDriver::frontDialog());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "回帖内容不能为空");
    ASSERT_TRUE(device.ui().answerAlert(0));
    // Settling first makes the empty upload list meaningful, since a request started late would
    // have arrived by then.
    settle();
    EXPECT_TRUE(device.server().uploads().empty());
}

TEST_F(PostReplyWriterTest, ThePictureButtonBringsThePanelUpAndATapOnTheOverlayTakesItDown) {
    const double height = kit::Screen::mainScreen().height();
    ASSERT_TRUE(device.ui().tap("addPicButton"));
    device.advance(1);
    // A top edge above the screen's height means the panel is at least partly in view; at or
    // beyond that height it is off the bottom.
    EXPECT_LT(writer->picturePanel->frame().origin.y, height);
    EXPECT_FALSE(showLoad->loadbackView()->hidden);
    writer->tapbackView();
    device.advance(1);
    EXPECT_GE(writer->picturePanel->frame().origin.y, height);
    EXPECT_TRUE(showLoad->loadbackView()->hidden);
}

}  // namespace
