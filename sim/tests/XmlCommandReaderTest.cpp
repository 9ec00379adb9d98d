/*
 * Checks that XmlCommandReader recovers the operation type and the ordered fields from text built
 * by XmlCommand, and that it returns nothing for bodies that are not well-formed commands.
 */
#include "sim/commands/XmlCommandReader.h"

#include <gtest/gtest.h>

#include "net/XmlCommand.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

TEST(XmlCommandReader, ReadsBackWhatTheBuilderWrote) {
    std::string text = XmlCommand("addPost")
                           .field("userId", "7")
                           .field("content", "R&D <跑> \"5'30\"")
                           .itemList("pics", {{{"pic", "a.jpg"}}, {{"pic", "b.jpg"}}})
                           .field("empty", "")
                           .text();
    auto command = XmlCommandReader::read(text);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->opType, "addPost");
    // An item list comes back as one field with its texts run together, and an empty field keeps
    // its place.
    EXPECT_EQ(
        command->fields,
        (Fields{{"userId", "7"}, {"content", "R&D <跑> \"5'30\""}, {"pics", "a.jpgb.jpg"}, {"empty", ""}}));
}

TEST(XmlCommandReader, RefusesWhatIsNoCommand) {
    // In turn: plain text, an unclosed root, another root name, opType after a field, and no
    // opType.
    for (const char* body : {
             "addPost",
             "<request><opType>addPost</opType>",
             "<reply><opType>addPost</opType></reply>",
             "<request><userId>7</userId><opType>addPost</opType></request>",
             "<request></request>",
         }) {
        EXPECT_FALSE(XmlCommandReader::read(body)) << body;
    }
}

}  // namespace
