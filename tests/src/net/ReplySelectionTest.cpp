/*
 * Parses short XML replies with UseXmlParser and checks which part of the tree
 * ReplySelection::select returns. Without a name it gives the content of the root rs, with a name
 * the content of that element. A refused reply is the exception and can come back whole, so that
 * the caller still sees its code.
 */
#include "net/ReplySelection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/UseXmlParser.h"

namespace {

using Dictionary = kit::Value::Dictionary;

struct SelectionCase {
    const char* reply;
    std::optional<std::string> name;
    kit::Value result;
};

TEST(ReplySelection, PicksTheAskedElementOfTheReply) {
    const Dictionary follows{{"item", Dictionary{{"userId", "7"}}}, {"item1", Dictionary{{"userId", "9"}}}};
    // Repeated elements get numbered keys: two items become "item" and "item1". For a missing or
    // empty element the code decides: with 0 the result is nil, with 1 or 2 it is the whole reply,
    // unless an item stands beside the code. A code inside the asked element does not count as a
    // refusal. A root other than rs gives nil with or without a name.
    const SelectionCase cases[] = {
        {"<rs><rt>0</rt></rs>", std::nullopt, Dictionary{{"rt", "0"}}},
        {"<rs><rt>0</rt></rs>", "rs", Dictionary{{"rt", "0"}}},
        {"<rs><rt>0</rt><item><userId>7</userId></item><item><userId>9</userId></item></rs>", std::nullopt,
         Dictionary{
             {"rt", "0"}, {"item", Dictionary{{"userId", "7"}}}, {"item1", Dictionary{{"userId", "9"}}}}},
        {"<rs><rt>0</rt><follows><item><userId>7</userId></item><item><userId>9</userId></item></follows></"
         "rs>",
         "follows", follows},
        {"<rs><rt>0</rt><follows></follows></rs>", "follows", kit::Value()},
        {"<rs><rt>0</rt></rs>", "follows", kit::Value()},
        // A refused list answers for whichever element was asked.
        {"<rs><rt>1</rt></rs>", "soc", Dictionary{{"rt", "1"}}},
        {"<rs><rt>2</rt><comment></comment></rs>", "comment", Dictionary{{"rt", "2"}, {"comment", ""}}},
        {"<rs><rt>1</rt><item><userId>7</userId></item></rs>", "soc", kit::Value()},
        {"<rs><rt>1</rt><soc><item><rt>1</rt></item></soc></rs>", "soc",
         Dictionary{{"item", Dictionary{{"rt", "1"}}}}},
        {"<rs/>", std::nullopt, kit::Value()},
        {"<rs/>", "rs", kit::Value()},
        {"<rs><rt>0</rt></rs>", "rt", "0"},
        {"<rs><msg>\n</msg></rs>", "msg", Dictionary{}},
        {"<rs>busy</rs>", std::nullopt, "busy"},
        {"<rs>busy</rs>", "rt", kit::Value()},
        {"<reply><rt>0</rt></reply>", std::nullopt, kit::Value()},
        {"<reply><rt>0</rt></reply>", "rt", kit::Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " / " + c.name.value_or("(none)"));
        UseXmlParser parser(c.reply, nullptr, "");
        // The tree is read only after a successful parse, so a malformed case stops here.
        ASSERT_TRUE(parser.parser());
        const kit::Value result = ReplySelection::select(parser.xmlDataSource(), c.name);
        EXPECT_EQ(result, c.result) << result.description();
    }
}

TEST(ReplySelection, NilTreeGivesNil) {
    EXPECT_TRUE(ReplySelection::select(kit::Value(), std::nullopt).isNil());
    EXPECT_TRUE(ReplySelection::select(kit::Value(), "rs").isNil());
}

}  // namespace
