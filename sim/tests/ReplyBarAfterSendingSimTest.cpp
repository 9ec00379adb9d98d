#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ScriptedPhone.h"

namespace {

// How the post screen's first reply with a picture ends.
struct SendingEnding {
    const char* name;
    bool uploadRefused;
    // The reply command's answer, or nullptr for the canned one.
    const char* reply;
    // The pictures the bar keeps for another try, before its add slot.
    int picturesKept;
};

void PrintTo(const SendingEnding& ending, std::ostream* out) {
    *out << ending.name;
}

class ReplyBarAfterSendingSimTest : public ::testing::TestWithParam<SendingEnding>,
                                    protected ScriptedPhone {};

// An upload's answer naming that many pictures.
std::string named(int pictures) {
    std::string names;
    for (int n = 1; n <= pictures; ++n) {
        names += (n > 1 ? "," : "") + std::string("p/") + std::to_string(n) + ".jpg";
    }
    return "<rs><rt>0</rt><fileNames>" + names + "</fileNames></rs>";
}

const char* const replyWithAPicture =
    "type inputText 谢谢大家\n"
    "tap addPicButton\n"
    "item picCollection 0\n"
    "tap 从相册中选取\n"
    "pick 1\n"
    "wait 1\n"
    "tap senderButton\n"
    "wait 2\n";

// Whatever ended the first reply, the bar and its picture panel stand in front of the cover again:
// the runner types, picks a picture and sends once more.
TEST_P(ReplyBarAfterSendingSimTest, TheNextReplyTakesTextAndPictures) {
    answerAsTheCannedServer();
    const SendingEnding& ending = GetParam();
    device.server().replyToUploads(FakeReply::xml(ending.uploadRefused ? "<rs><rt>1</rt></rs>" : named(1)));
    if (ending.reply) {
        device.server().reply("addPostComment", FakeReply::xml(ending.reply));
    }
    run(std::string(loginScript) + toPostList + "row totalTable 0\nwait 1\n" + replyWithAPicture);

    answerAsTheCannedServer();
    device.server().replyToUploads(FakeReply::xml(named(ending.picturesKept + 1)));
    run("type inputText 再来一条\n"
        "tap addPicButton\n"
        "item picCollection " +
        std::to_string(ending.picturesKept) +
        "\n"
        "tap 从相册中选取\n"
        "pick 1\n"
        "wait 1\n"
        "tap senderButton\n"
        "wait 2\n");
    const auto replies = device.server().commands("addPostComment");
    ASSERT_FALSE(replies.empty());
    EXPECT_NE(replies.back().field("content").find("再来一条"), std::string::npos);
}

const SendingEnding endings[] = {
    {"Answered", false, nullptr, 0},
    {"UploadRefused", true, nullptr, 1},
    {"ReplyRefused", false, "<rs><rt>1</rt></rs>", 1},
};

INSTANTIATE_TEST_SUITE_P(Endings, ReplyBarAfterSendingSimTest, ::testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
