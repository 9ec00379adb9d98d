/*
 * Checks how a command is written as XML text, what happens to characters XML cannot hold, and how
 * the operation type is read back from a document. The last test sends a command through the real
 * transport and compares what the server parsed with what was typed.
 */
#include "net/ReplyContext.h"
#include "net/XmlCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "NetFixture.h"
#include "net/UseUrlConnect.h"

namespace {

// Fields keep the order of the calls. An empty value still writes its element, so note becomes an
// empty pair of tags and is not left out.
TEST(XmlCommand, WritesOpTypeFirstThenEachFieldInOrder) {
    std::string text = XmlCommand("getList")
                           .field("userId", "12")
                           .field("note", kit::Value())
                           .field("pageNo", 3)
                           .field("size", std::string("12"))
                           .field("sign", kit::Value("a<b"))
                           .text();
    EXPECT_EQ(text,
              "<request><opType>getList</opType><userId>12</userId><note></note><pageNo>3</pageNo>"
              "<size>12</size><sign>a&lt;b</sign></request>");
}

TEST(XmlCommand, EscapesSpecialCharactersAndDropsWhatXmlCannotCarry) {
    struct Case {
        std::string typed;
        std::string sent;
    };
    // An ampersand is escaped even where it already starts an entity, so typed text comes back
    // exactly as typed. Quotes stay as they are, since values are written only as element text.
    // Invalid bytes vanish without a replacement character. The NUL is added separately because a
    // literal would end there.
    const Case cases[] = {
        {"a&b<c>d", "a&amp;b&lt;c&gt;d"},
        {"&lt;", "&amp;lt;"},
        {"say \"hi\", it's", "say \"hi\", it's"},
        {"跑步 😀", "跑步 😀"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {std::string("a\x01\x1F", 3) + std::string(1, '\0') + "b", "ab"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF!", "!"},      // U+FFFE, U+FFFF
        {"cut \xE8\xB7", "cut "},                // a character cut in half
        {"\xED\xA0\x80x", "x"},                  // a lone surrogate
        {"\xC0\xAF\xF5\x80\x80\x80\xFFz", "z"},  // overlong, beyond U+10FFFF, stray byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(XmlCommand::escape(c.typed), c.sent);
        EXPECT_EQ(XmlCommand("x").field("v", c.typed).text(),
                  "<request><opType>x</opType><v>" + c.sent + "</v></request>");
    }
}

// An empty operation type is a valid answer and differs from none. A document with another element
// first, a cut-off tag or a multipart body gives none.
TEST(XmlCommand, NamesTheOpTypeOfItsOwnDocumentsOnly) {
    struct Case {
        std::string document;
        std::optional<std::string_view> opType;
    };
    const Case cases[] = {
        {XmlCommand("getFansList").field("page", 3).text(), "getFansList"},
        {XmlCommand("").text(), ""},
        {"<request><userId>1</userId></request>", std::nullopt},
        {"<request><opType>cut", std::nullopt},
        {"--boundary\r\nContent-Disposition: form-data", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlCommand::opTypeOf(c.document), c.opType) << c.document;
    }
}

class XmlCommandOnTheWire : public NetFixture {};

TEST_F(XmlCommandOnTheWire, ServerReadsBackTheTextAsTyped) {
    const std::string typed = "R&D <fast> \"5'30\" 跑";
    std::string command =
        XmlCommand("addPost").field("userId", "7").field("content", typed).field("empty", "").text();
    auto delegate = std::make_shared<RecordingDelegate>();
    server->reply("addPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    auto connect = UseUrlConnect::initConnecWithRequestXml(command, std::nullopt, delegate, "addPost",
                                                           ReplyContext::of(delegate));
    connect->connect();

    ASSERT_TRUE(server->waitForCommands("addPost"));
    auto received = server->commands("addPost").front();
    EXPECT_EQ(received.raw, command);
    EXPECT_EQ(received.contentType, "text/xml");
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // The parsed fields hold the unescaped text, while the raw body above is still the escaped
    // command.
    EXPECT_EQ(received.fields, (Fields{{"userId", "7"}, {"content", typed}, {"empty", ""}}));
    waitFor([&] { return delegate->calls() == 1; });
}

}  // namespace
