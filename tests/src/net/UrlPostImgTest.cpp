/*
 * Runs the two steps of changing a user's picture against the fixture's fake server: a multipart
 * upload of the image bytes, then an XML command that tells the server the file name. Two helpers
 * start a request of either kind and record what its block is called with in one shared list,
 * which the tests read beside the collected toasts. A test sets the server's reply first, starts
 * the request, waits for it to end and then compares. The loops that expect a fixed number of
 * outcomes per case clear both lists before each one.
 */
#include "net/ReplyContext.h"
#include "net/UrlPostImg.h"

#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/UrlPostImgePath.h"
#include "net/XmlCommand.h"

namespace {

// One call of a block, flattened for comparison. An unset names means the block got no name, which
// is not the same as an empty one. The tables use the default code, -1, for cases in which no
// block runs.
struct Outcome {
    std::optional<std::string> names;
    int code = -1;
    std::string domain;
};

class PictureUpload : public NetFixture {
  protected:
    // Covers a part from its opening boundary to the blank line before its bytes. The CRLF that
    // ends the previous part is not included, so an expected body adds it before the header of a
    // second part.
    static std::string partHeader(int index) {
        return "--AaB03x\r\nContent-Disposition: form-data; name=\"fileList\"; filename=\"" +
               std::to_string(index) + ".jpg\"\r\nContent-Type: image/jpg\r\n\r\n";
    }

    // Creating the uploader already sends the pictures; the block only says who hears the result.
    // It captures the fixture by pointer, so it must not run once the test has ended.
    std::shared_ptr<UrlPostImg> upload(std::vector<std::string> pictures, bool withBlock = true) {
        auto uploader = UrlPostImg::initWithImageData(
            std::move(pictures), ReplyContext::writeOfStoredUser(ReplyContext::sideBySide));
        if (withBlock) {
            uploader->urlPostChangeImg([this](const std::optional<std::string>& names, const ZQError& error) {
                outcomes.push_back({names, error.code, error.domain});
            });
        }
        return uploader;
    }

    // The same for the naming step, always with the file name a.jpg. Its block writes to the same
    // outcomes, so a test that runs both requests finds two entries there.
    std::shared_ptr<UrlPostImgePath> name(bool withBlock = true) {
        auto sender =
            UrlPostImgePath::initWithPostUrl(XmlCommand("updateUserHead").field("userHead", "a.jpg").text(),
                                             ReplyContext::writeOfStoredUser(ReplyContext::sideBySide));
        if (withBlock) {
            sender->urlPostImagePathToServer(
                [this](const std::optional<std::string>& fileName, const ZQError& error) {
                    outcomes.push_back({fileName, error.code, error.domain});
                });
        }
        return sender;
    }

    std::vector<Outcome> outcomes;
};

// Compares the raw body as well as the parsed parts, so a missing or extra line break fails even
// if a parser would forgive it. An empty picture list still sends one part, 0.jpg with no content,
// and nothing follows the closing boundary.
TEST_F(PictureUpload, SendsTheMultipartBodyByteForByte) {
    // The first picture ends in a CR right before the boundary's CRLF; the second begins with a
    // NUL and contains a CRLF of its own. The explicit lengths matter: without the 5, the string
    // would stop at the NUL and be empty.
    const std::string first("\xFF\xD8\r", 3);
    const std::string second("\0\r\n\xFF\xD9", 5);
    struct Case {
        std::vector<std::string> pictures;
        std::string body;
    };
    const Case cases[] = {
        {{}, partHeader(0) + "\r\n--AaB03x--"},
        {{first}, partHeader(0) + first + "\r\n--AaB03x--"},
        {{first, second}, partHeader(0) + first + "\r\n" + partHeader(1) + second + "\r\n--AaB03x--"},
    };
    server->replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>a.jpg</fileNames></rs>"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        upload(cases[i].pictures);
        // Nothing is cleared between these cases, so uploads and outcomes each grow by one per
        // case and stand at three after the last. Waiting for the outcome too ends one request
        // before the next starts.
        ASSERT_TRUE(server->waitForUploads(i + 1));
        waitFor([&] { return outcomes.size() == i + 1; });

        const ReceivedUpload received = server->uploads().back();
        EXPECT_EQ(received.raw, cases[i].body);
        EXPECT_EQ(received.contentType, "multipart/form-data; boundary=AaB03x");
        EXPECT_EQ(received.contentLength, std::to_string(cases[i].body.size()));
        std::size_t expectedParts = std::max<std::size_t>(cases[i].pictures.size(), 1);
        ASSERT_EQ(received.parts.size(), expectedParts);
        for (std::size_t p = 0; p < expectedParts; ++p) {
            EXPECT_EQ(received.parts[p].name, "fileList");
            EXPECT_EQ(received.parts[p].filename, std::to_string(p) + ".jpg");
            EXPECT_EQ(received.parts[p].contentType, "image/jpg");
            EXPECT_EQ(received.parts[p].content, cases[i].pictures.empty() ? "" : cases[i].pictures[p]);
        }
    }
}

// Only a code that reads as 0 is a success, and spaces around it do no harm. A missing, empty or
// half-numeric code such as 0k counts as a refusal even when file names came with it. The refusal
// toast appears with or without a block, unlike in the naming step.
TEST_F(PictureUpload, UploadResultCodesGiveToastsAndBlockCodes) {
    struct Case {
        std::string reply;
        bool withBlock;
        std::vector<std::string> toasts;
        std::optional<std::string> names;
        int code;  // -1: no block
        std::string domain;
    };
    const Case cases[] = {
        {"<rs><rt>0</rt><fileNames>a.jpg,b.jpg</fileNames></rs>", true, {}, "a.jpg,b.jpg", 0, "连接成功"},
        {"<rs><rt> 0 </rt><fileNames>d.jpg</fileNames></rs>", true, {}, "d.jpg", 0, "连接成功"},
        {"<rs><fileNames>c.jpg</fileNames></rs>", true, {"系统忙"}, std::nullopt, 2, "服务器忙"},
        {"<rs><rt></rt><fileNames>c.jpg</fileNames></rs>", true, {"系统忙"}, std::nullopt, 2, "服务器忙"},
        {"<rs><rt>0k</rt><fileNames>c.jpg</fileNames></rs>", true, {"系统忙"}, std::nullopt, 2, "服务器忙"},
        {"<rs><rt>1</rt></rs>", true, {"系统忙"}, std::nullopt, 2, "服务器忙"},
        {"<rs><rt>1</rt></rs>", false, {"系统忙"}, std::nullopt, -1, ""},
        {"<rs><rt>7</rt></rs>", true, {"系统忙"}, std::nullopt, 2, "服务器忙"},
        {"<rs><rt>-1</rt></rs>", true, {"系统忙"}, std::nullopt, 2, "服务器忙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply + (c.withBlock ? " with block" : " without block"));
        outcomes.clear();
        toasts.clear();
        server->replyToUploads(FakeReply::xml(c.reply));
        std::size_t before = server->uploads().size();
        // Only a weak pointer is kept, so its expiry marks the end of the request. This also
        // serves the case without a block, where there is no outcome to wait for.
        std::weak_ptr<UrlPostImg> uploader = upload({"jpg"}, c.withBlock);
        waitFor([&] { return uploader.expired(); });
        EXPECT_EQ(server->uploads().size(), before + 1);
        EXPECT_EQ(toasts, c.toasts);
        if (c.code < 0) {
            EXPECT_TRUE(outcomes.empty());
            continue;
        }
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].names, c.names);
        EXPECT_EQ(outcomes[0].code, c.code);
        EXPECT_EQ(outcomes[0].domain, c.domain);
    }
}

TEST_F(PictureUpload, UploadTimesOutAfterSixtySeconds) {
    server->replyToUploads(FakeReply::stall());
    auto uploader = upload({"jpg"}, false);
    ASSERT_TRUE(server->waitForUploads());
    kit::RunLoop::main().advance(59.9);
    EXPECT_TRUE(toasts.empty());
    // Attached with the upload already under way, the block still receives the failure.
    uploader->urlPostChangeImg([this](const std::optional<std::string>& names, const ZQError& error) {
        outcomes.push_back({names, error.code, error.domain});
    });
    kit::RunLoop::main().advance(0.2);
    EXPECT_EQ(toasts, std::vector<std::string>{"网络不给力"});
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, 1);
    EXPECT_EQ(outcomes[0].domain, "与服务器连接失败");
    EXPECT_FALSE(outcomes[0].names);
}

// Here codes 1 and 2 have toasts of their own and other refusals share the busy one. A missing or
// non-numeric code is treated like 1, and +1 reads as 1. Without a block, refusals 1 and 2 show no
// toast at all.
TEST_F(PictureUpload, NamingResultCodesGiveToastsAndBlockCodes) {
    struct Case {
        std::string reply;
        bool withBlock;
        std::vector<std::string> toasts;
        std::optional<std::string> fileName;
        int code;  // -1: no block
        std::string domain;
    };
    const Case cases[] = {
        {"<rs><rt>0</rt><fileName>h.jpg</fileName></rs>", true, {}, "h.jpg", 0, "连接成功"},
        {"<rs><rt>1</rt></rs>", true, {"上传失败"}, std::nullopt, 2, "与服务器连接失败"},
        {"<rs><rt>1</rt></rs>", false, {}, std::nullopt, -1, ""},
        {"<rs><rt>2</rt></rs>", true, {"未获取到用户信息"}, std::nullopt, 3, "用户信息错误"},
        {"<rs><rt>2</rt></rs>", false, {}, std::nullopt, -1, ""},
        {"<rs><rt>5</rt></rs>", true, {"系统忙"}, std::nullopt, 2, "与服务器连接失败"},
        {"<rs><rt>-1</rt></rs>", true, {"系统忙"}, std::nullopt, 2, "与服务器连接失败"},
        {"<rs><rt>+1</rt></rs>", true, {"上传失败"}, std::nullopt, 2, "与服务器连接失败"},
        {"<rs><fileName>h.jpg</fileName></rs>", true, {"上传失败"}, std::nullopt, 2, "与服务器连接失败"},
        {"<rs><rt>x</rt><fileName>h.jpg</fileName></rs>",
         true,
         {"上传失败"},
         std::nullopt,
         2,
         "与服务器连接失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply + (c.withBlock ? " with block" : " without block"));
        outcomes.clear();
        toasts.clear();
        server->reply("updateUserHead", FakeReply::xml(c.reply));
        std::weak_ptr<UrlPostImgePath> sender = name(c.withBlock);
        waitFor([&] { return sender.expired(); });
        EXPECT_EQ(toasts, c.toasts);
        if (c.code < 0) {
            EXPECT_TRUE(outcomes.empty());
            continue;
        }
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].names, c.fileName);
        EXPECT_EQ(outcomes[0].code, c.code);
        EXPECT_EQ(outcomes[0].domain, c.domain);
    }
    EXPECT_EQ(server->commands("updateUserHead").front().field("userHead"), "a.jpg");
}

// A lost connection differs from a refusal: both steps show the network toast even when nobody
// listens.
TEST_F(PictureUpload, ConnectionFailuresToastEvenWithoutABlock) {
    server->replyToUploads(FakeReply::close());
    server->reply("updateUserHead", FakeReply::close());
    for (bool withBlock : {true, false}) {
        SCOPED_TRACE(withBlock);
        outcomes.clear();
        toasts.clear();
        std::weak_ptr<UrlPostImg> uploader = upload({"jpg"}, withBlock);
        std::weak_ptr<UrlPostImgePath> sender = name(withBlock);
        waitFor([&] { return uploader.expired() && sender.expired(); });
        // One toast comes from each request. The texts are equal, so it does not matter which of
        // the two fails first.
        EXPECT_EQ(toasts, (std::vector<std::string>{"网络不给力", "网络不给力"}));
        ASSERT_EQ(outcomes.size(), withBlock ? 2u : 0u);
        for (const auto& outcome : outcomes) {
            EXPECT_EQ(outcome.code, 1);
            EXPECT_FALSE(outcome.names);
        }
    }
}

}  // namespace
