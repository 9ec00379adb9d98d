#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

class PictureUploadSimTest : public ::testing::Test, protected ScriptedPhone {};

// Three pictures whose upload names two files: posting them would lose one. Nothing is posted,
// the user is told, and the text and the three pictures wait for another try.
TEST_F(PictureUploadSimTest, ThreePicturesAnsweredWithTwoNamesPostNothing) {
    answerAsTheCannedServer();
    device.server().replyToUploads(
        FakeReply::xml("<rs><rt>0</rt><fileNames>p/1.jpg,p/2.jpg</fileNames></rs>"));
    run(std::string(loginScript) + toPostList);

    const std::string shown =
        run("tap issueBtn\n"
            "wait 1\n"
            "type commentText 西湖边的雾还没散。\n"
            "tap loadbackView\n"
            "item conllection 0\n"
            "tap 从相册中选取\n"
            "pick 3\n"
            "wait 1\n"
            "tap issueCommentBtn\n"
            "wait 1\n"
            "screen\n");
    ASSERT_TRUE(device.server().waitForUploads(1));
    EXPECT_EQ(device.server().uploads()[0].parts.size(), 3u);
    EXPECT_TRUE(device.server().commands("addPost").empty());
    const std::string after = shown.substr(shown.rfind("screen "));
    EXPECT_NE(after.find("上传失败"), std::string::npos) << after;
    EXPECT_EQ(after.find("发表帖子成功"), std::string::npos) << after;
    EXPECT_NE(after.find("screen TopicNoteViewController"), std::string::npos) << after;
    EXPECT_NE(after.find("西湖边的雾还没散。"), std::string::npos) << after;
}

// The run picture's upload names an ideographic blank: no post goes out under such a name.
TEST_F(PictureUploadSimTest, ARunPictureNamedByABlankIsNotPosted) {
    answerAsTheCannedServer();
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>\u3000</fileNames></rs>"));
    const std::string shown =
        run(std::string(loginScript) +
            "tab 3\nrow tableView 1 1\nwait 1\nrow tableView 0\nwait 1\n"
            "tap btnShare\ntap 分享到圈子\nwait 1\nrow tableView 0\ntap issueBtn\nwait 1\n"
            "screen\n");
    ASSERT_TRUE(device.server().waitForUploads(1));
    EXPECT_TRUE(device.server().commands("addPost").empty());
    const std::string after = shown.substr(shown.rfind("screen "));
    EXPECT_TRUE(shows(after, "screen MineGuildViewController")) << after;
    EXPECT_TRUE(shows(after, "overlay \"上传失败\"")) << after;
    EXPECT_EQ(after.find("发布成功"), std::string::npos) << after;
}

// A chat picture whose upload names a blank file: no message is sent with it.
TEST_F(PictureUploadSimTest, AChatPictureNamedByABlankIsNotSent) {
    answerAsTheCannedServer();
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames> </fileNames></rs>"));
    const std::string shown = run(std::string(loginScript) +
                                  "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n"
                                  "tap picBtn\ntap 从相册中选取\npick 1\nwait 1\nscreen\n");
    ASSERT_TRUE(device.server().waitForUploads(1));
    EXPECT_TRUE(device.server().commands("addMessage").empty());
    const std::string after = shown.substr(shown.rfind("screen "));
    EXPECT_TRUE(shows(after, "screen ChatViewController")) << after;
    EXPECT_TRUE(shows(after, "overlay \"上传失败\"")) << after;
}

}  // namespace
