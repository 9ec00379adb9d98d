/*
 * Tests the parser that turns an XML reply into nested dictionaries and hands the tree to a
 * target. The fixture puts a recording target and a recording log sink around it, so a test sees
 * both outcomes: an accepted document is delivered and logs nothing, while a refused one delivers
 * nothing and logs a line. Most tests go through parse(), which also checks that the parser's
 * return value agrees with the delivery. Calls and log lines pile up within a test, so loops clear
 * them between documents.
 */
#include "net/UseXmlParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/foundation/Log.h"

namespace {

using Dictionary = kit::Value::Dictionary;

// Stores its own copy of the id and the tree, because the parser inside parse() is gone by the
// time a test looks at them.
struct RecordingTarget : UseXmlParserDelegate {
    struct Call {
        std::string connectId;
        kit::Value tree;
        int state;
    };
    std::vector<Call> calls;
    void NetWorkBackConnectID(const std::string& connectId, const kit::Value& tree, int state) override {
        calls.push_back({connectId, tree, state});
    }
};

class ReplyParser : public ::testing::Test {
  protected:
    void SetUp() override {
        // The line is copied into a string, as a string_view need not outlive the call.
        previousSink_ = kit::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    // The recording sink captures this fixture, so leaving it installed would let a later log line
    // write into a destroyed object.
    void TearDown() override { kit::Log::setSink(previousSink_); }

    // The tree delivered to the target, nil when nothing was delivered.
    kit::Value parse(const std::string& document) {
        UseXmlParser parser(document, &target, "conn-7");
        const bool read = parser.parser();
        // Delivery and return value have to agree. A call left over from an earlier parse would
        // upset this check when the next document is refused, so tests clear the calls first.
        EXPECT_EQ(read, !target.calls.empty());
        return target.calls.empty() ? kit::Value() : target.calls.back().tree;
    }

    std::string repeated(const std::string& piece, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) {
            out += piece;
        }
        return out;
    }

    RecordingTarget target;
    std::vector<std::string> logLines;

  private:
    kit::Log::Sink previousSink_;
};

// Wraps the children under the root name that most cases share.
kit::Value rs(Dictionary children) {
    return Dictionary{{"rs", std::move(children)}};
}

struct TreeCase {
    const char* what;
    std::string document;
    kit::Value tree;
};

// An element with child elements becomes a dictionary and loses its own text; a leaf becomes its
// text. Attributes, comments, processing instructions and CDATA add nothing to the tree, so x, a
// CDATA section and z read as "xz". Name prefixes stay part of the key.
TEST_F(ReplyParser, BuildsTheTreeOfNestedDictionaries) {
    // A repeated name gets the next free number. With item1 already taken by another element, two
    // item elements become item and item2. In a leaf one leading line feed is dropped, so "\n\n5"
    // gives "\n5". A leaf holding just a line feed becomes an empty dictionary, while an empty
    // leaf is an empty string; "\r\n" behaves the same as "\n" because XML normalises line ends.
    const TreeCase cases[] = {
        {"leaf", "<rs><rt>0</rt></rs>", rs({{"rt", "0"}})},
        {"repeated siblings", "<rs><item>a</item><item>b</item><item>c</item></rs>",
         rs({{"item", "a"}, {"item1", "b"}, {"item2", "c"}})},
        {"list items with fields",
         "<rs><rt>0</rt><item><userId>7</userId></item><item><userId>9</userId></item></rs>",
         rs({{"rt", "0"}, {"item", Dictionary{{"userId", "7"}}}, {"item1", Dictionary{{"userId", "9"}}}})},
        {"key taken by another element", "<rs><item1>a</item1><item>b</item><item>c</item></rs>",
         rs({{"item1", "a"}, {"item", "b"}, {"item2", "c"}})},
        {"key taken after the counter moved on", "<rs><item/><item/><item2>x</item2><item/></rs>",
         rs({{"item", ""}, {"item1", ""}, {"item2", "x"}, {"item3", ""}})},
        {"counters are per parent",
         "<rs><item><item>1</item><item>2</item></item><item><item>3</item></item></rs>",
         rs({{"item", Dictionary{{"item", "1"}, {"item1", "2"}}}, {"item1", Dictionary{{"item", "3"}}}})},
        {"leaf text rules",
         "<rs><a>\n5</a><b>\n\n5</b><c>\n</c><d></d><e/><f>\n    </f><g>5\n</g><h>\r\n</h></rs>",
         rs({{"a", "5"},
             {"b", "\n5"},
             {"c", Dictionary{}},
             {"d", ""},
             {"e", ""},
             {"f", "    "},
             {"g", "5\n"},
             {"h", Dictionary{}}})},
        {"layout between elements",
         "<rs>\n  <rt>0</rt>\n  <item>\n    <userId>7</userId>\n  </item>\n</rs>\n",
         rs({{"rt", "0"}, {"item", Dictionary{{"userId", "7"}}}})},
        {"text beside child elements", "<rs>x<a>1<b>2</b>3</a>y</rs>", rs({{"a", Dictionary{{"b", "2"}}}})},
        {"attributes", "<rs code=\"1\"><rt id=\"x\">0</rt><a x=\"1\"/></rs>", rs({{"rt", "0"}, {"a", ""}})},
        {"comments and instructions",
         "<?xml version=\"1.0\"?><rs><rt>0<!-- note -->1</rt><?pi x?><c><!--x--></c></rs>",
         rs({{"rt", "01"}, {"c", ""}})},
        {"CDATA", "<rs><a>x<![CDATA[<y>]]>z</a><b><![CDATA[5]]></b></rs>", rs({{"a", "xz"}, {"b", ""}})},
        {"entities and references", "<rs><a>a&amp;b&lt;&#x4E2D;&#25991;</a></rs>", rs({{"a", "a&b<中文"}})},
        {"Chinese text", "<rs><userName>跑步的小王</userName><userSign>每天五公里</userSign></rs>",
         rs({{"userName", "跑步的小王"}, {"userSign", "每天五公里"}})},
        {"prefixes kept", "<ns:rs xmlns:ns=\"urn:x\"><ns:rt>0</ns:rt></ns:rs>",
         Dictionary{{"ns:rs", Dictionary{{"ns:rt", "0"}}}}},
        {"empty root", "<rs/>", Dictionary{{"rs", ""}}},
        {"root of a lone line feed", "<rs>\n</rs>", Dictionary{{"rs", Dictionary{}}}},
        {"other root name", "<reply><rt>0</rt></reply>", Dictionary{{"reply", Dictionary{{"rt", "0"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        target.calls.clear();
        const kit::Value tree = parse(c.document);
        EXPECT_EQ(tree, c.tree) << tree.description();
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ReplyParser, DeliversOnceWithTheConnectIdAndStateZero) {
    UseXmlParser parser("<rs><rt>0</rt></rs>", &target, "findSocUsers");
    EXPECT_TRUE(parser.parser());
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].connectId, "findSocUsers");
    EXPECT_EQ(target.calls[0].state, 0);
    // The same tree can be read from the parser afterwards, which is the one way to get it when
    // there is no target, as in the next test.
    EXPECT_EQ(target.calls[0].tree, parser.xmlDataSource());
}

TEST_F(ReplyParser, ParsesWithoutTarget) {
    UseXmlParser parser("<rs><rt>0</rt></rs>", nullptr, "");
    EXPECT_TRUE(parser.parser());
    EXPECT_EQ(parser.xmlDataSource(), rs({{"rt", "0"}}));
}

TEST_F(ReplyParser, RefusedDocumentsLogOneLineWithoutTheBody) {
    // Each level repeats the one before ten times, so &c; would expand to 100 copies of "secret".
    // The plain DOCTYPE case further down is refused as well, so refusal does not depend on
    // entities being declared.
    const std::string laughs =
        "<!DOCTYPE rs [<!ENTITY a \"secret\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><rs><rt>&c;</rt></rs>";
    // Nearly every document carries the word "secret", so a log line that quotes the body gives
    // itself away. The last one is a single level deeper than the limit.
    const std::string cases[] = {
        "",
        "secret",
        "<rs><rt>secret</rt>",
        "<rs><rt>secret</rs>",
        "<rs>secret</rs><rs/>",
        "<rs>&secret;</rs>",
        "<rs><rt>secret</rt></rs>\xff",
        laughs,
        "<!DOCTYPE rs><rs>secret</rs>",
        "<!DOCTYPE rs SYSTEM \"file:///etc/passwd\"><rs>secret</rs>",
        repeated("<a>", UseXmlParser::maxDepth + 1) + "secret" + repeated("</a>", UseXmlParser::maxDepth + 1),
    };
    for (const auto& document : cases) {
        // Shortened because the deeply nested document would flood the failure message.
        SCOPED_TRACE(document.substr(0, 80));
        logLines.clear();
        UseXmlParser parser(document, &target, "c");
        EXPECT_FALSE(parser.parser());
        EXPECT_TRUE(target.calls.empty());
        // No partial tree may remain, even where the error comes after a complete root, as with
        // the stray \xff byte.
        EXPECT_TRUE(parser.xmlDataSource().isNil());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0].find("secret"), std::string::npos) << logLines[0];
    }
}

TEST_F(ReplyParser, AcceptsNestingUpToTheLimit) {
    const std::size_t depth = UseXmlParser::maxDepth;
    kit::Value tree = parse(repeated("<a>", depth) + "x" + repeated("</a>", depth));
    const kit::Value* value = &tree;
    // Steps down one "a" per level and ends at the text of the innermost element.
    for (std::size_t level = 0; level < depth; ++level) {
        value = &(*value)["a"];
    }
    EXPECT_EQ(value->text(), "x");
}

TEST_F(ReplyParser, SiblingKeysStopAtTheCandidateLimit) {
    // The first key has no number, so a full set runs from i to i(limit - 1): with a limit of 3 it
    // would be i, i1, i2.
    const std::size_t limit = UseXmlParser::maxKeyCandidates;
    kit::Value full = parse("<rs>" + repeated("<i>x</i>", limit) + "</rs>");
    EXPECT_EQ(full["rs"].count(), limit);
    EXPECT_EQ(full["rs"]["i" + std::to_string(limit - 1)].text(), "x");

    target.calls.clear();
    // One sibling too many refuses the whole document instead of dropping the extra element. The
    // full set logged nothing, so the single line comes from this parse.
    EXPECT_TRUE(parse("<rs>" + repeated("<i/>", limit + 1) + "</rs>").isNil());
    EXPECT_EQ(logLines.size(), 1u);
}

// Replies declared in the Chinese encodings read as their UTF-8 text; the bytes are "晨跑者" in GBK.
TEST_F(ReplyParser, ReadsRepliesDeclaredInChineseEncodings) {
    // Three characters of two bytes each. The lower-case "gbk" in the list shows that the case of
    // the declared name does not matter.
    const std::string gbkRunner = "\xB3\xBF\xC5\xDC\xD5\xDF";
    for (const char* encoding : {"GB2312", "GBK", "GB18030", "gbk"}) {
        SCOPED_TRACE(encoding);
        target.calls.clear();
        const std::string document = std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
                                     "\"?><rs><rt>0</rt><userName>" + gbkRunner + "</userName></rs>";
        EXPECT_EQ(parse(document), rs({{"rt", "0"}, {"userName", "晨跑者"}}));
    }
    // The calls of the last accepted document must go, since parse() expects none after a refusal.
    target.calls.clear();
    // A byte pair that is no character in GBK fails the read rather than passing on garbage.
    EXPECT_TRUE(parse("<?xml version=\"1.0\" encoding=\"GBK\"?><rs><n>\x81\x7F</n></rs>").isNil());
    // An encoding that is not supported is refused even though the content here is plain ASCII.
    EXPECT_TRUE(parse("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><rs><rt>0</rt></rs>").isNil());
}

}  // namespace
