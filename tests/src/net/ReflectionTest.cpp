/*
 * Checks how the dictionary of a reply is copied into record objects, and when a list reply counts
 * as a refusal. One overload of getObjectData fills a record passed by reference. The other takes
 * a shared_ptr to the first record and returns a list with one record for each item key. The tests
 * share no state: each builds its own dictionaries and records and compares fields afterwards.
 */
#include "net/ZQObjectReflectToCategory.h"

#include <gtest/gtest.h>

#include <memory>

#include "records/ZQAllInformationInfo.h"
#include "records/ZQPersonInfo.h"
#include "records/ZQRtInfo.h"

namespace {

using Dictionary = kit::Value::Dictionary;

TEST(Reflection, SetsDeclaredFieldsByExactName) {
    // "SendTime" differs from the fields sendtime and sendTime in case alone, so sendTime staying
    // nil shows that case counts. "unknown" matches no field and must pass without effect.
    const kit::Value reply =
        Dictionary{{"rt", "0"},          {"userId", "12"},   {"unknown", "x"},
                   {"sendtime", "2024"}, {"SendTime", "no"}, {"userMsg", Dictionary{{"pic", "a.jpg"}}}};
    ZQPersonInfo person;
    person.userName = "kept";
    ZQPersonInfo& same = ZQObjectReflectToCategory::getObjectData(person, reply);

    EXPECT_EQ(&same, &person);
    EXPECT_EQ(person.rt, "0");
    EXPECT_EQ(person.userId, "12");
    EXPECT_EQ(person.sendtime, "2024");
    EXPECT_TRUE(person.sendTime.isNil());
    // A field the reply does not mention keeps its earlier value; filling a record does not reset
    // it first.
    EXPECT_EQ(person.userName, "kept");
    EXPECT_EQ(person.userMsg, kit::Value(Dictionary{{"pic", "a.jpg"}}));

    ZQAllInformationInfo home;
    ZQObjectReflectToCategory::getObjectData(home, Dictionary{{"fansCount", "3"}, {"fanscount", "5"}});
    EXPECT_EQ(home.fanscount, "5");
    EXPECT_TRUE(home.rt.isNil());
    // An unset field reads as 0 through intValue, just like a real "0", so isNil is what tells a
    // missing code from a success.
    EXPECT_EQ(home.rt.intValue(), 0);
}

TEST(Reflection, AnythingButADictionarySetsNothing) {
    for (const kit::Value& notDictionary : {kit::Value(), kit::Value("rt"), kit::Value(Dictionary{})}) {
        ZQRtInfo result;
        result.msg = "before";
        ZQObjectReflectToCategory::getObjectData(result, notDictionary);
        EXPECT_TRUE(result.rt.isNil());
        EXPECT_EQ(result.msg, "before");
    }
}

// A nil entry in userIds means that a record is still made at that position but its userId stays
// unset.
struct ListCase {
    const char* what;
    kit::Value dictionary;
    std::vector<kit::Value> userIds;
};

TEST(Reflection, BuildsOneRecordPerItemKey) {
    const auto item = [](const char* userId) { return kit::Value(Dictionary{{"userId", userId}}); };
    // The number of item keys sets the length of the list, while each record is filled by
    // position. With "item" and "item2" there are two records: the first reads "item" and gets
    // "7", the second looks for "item1" and stays nil, and the "9" is not reached. Position also
    // keeps "item10" last, although as text it sorts before "item2".
    const ListCase cases[] = {
        {"items in order",
         Dictionary{{"item", item("7")}, {"item1", item("8")}, {"item2", item("9")}},
         {"7", "8", "9"}},
        {"keys beside the items make no record",
         Dictionary{{"rt", "0"},
                    {"item", item("7")},
                    {"item1", item("8")},
                    {"items", item("1")},
                    {"item01", item("2")}},
         {"7", "8"}},
        {"only a code", Dictionary{{"rt", "1"}}, {}},
        {"gap in the items", Dictionary{{"item", item("7")}, {"item2", item("9")}}, {"7", kit::Value()}},
        {"text under an item key", Dictionary{{"item", "oops"}, {"item1", item("8")}}, {kit::Value(), "8"}},
        {"more than ten items",
         Dictionary{{"item", item("0")},
                    {"item1", item("1")},
                    {"item2", item("2")},
                    {"item3", item("3")},
                    {"item4", item("4")},
                    {"item5", item("5")},
                    {"item6", item("6")},
                    {"item7", item("7")},
                    {"item8", item("8")},
                    {"item9", item("9")},
                    {"item10", item("10")}},
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"nil", kit::Value(), {}},
        {"text", kit::Value("item"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = std::make_shared<ZQPersonInfo>();
        const auto list = ZQObjectReflectToCategory::getObjectData(first, c.dictionary);
        // The loop below indexes both lists, so a difference in length has to end the test here.
        ASSERT_EQ(list.size(), c.userIds.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->userId, c.userIds[i]) << i;
            // Holds even where the dictionary has an "rt" beside its items: the outer fields are
            // not copied into the records.
            EXPECT_TRUE(list[i]->rt.isNil());
        }
        if (!list.empty()) {
            // The caller's own object becomes the first record, so a pointer kept to it sees the
            // first item.
            EXPECT_EQ(list.front(), first);
        }
    }
}

TEST(Reflection, AListReplyWithACodeOtherThanZeroAndNoItemIsARefusal) {
    // An "item" outweighs a code of "1", blanks around "0" are ignored, and an unreadable code
    // such as "abc" refuses. A reply without any code is no refusal unless it is nil.
    const struct {
        kit::Value reply;
        bool refusal;
    } cases[] = {
        {Dictionary{{"rt", "1"}}, true},
        {Dictionary{{"rt", "2"}, {"msg", "busy"}}, true},
        {Dictionary{{"rt", "0"}}, false},
        {Dictionary{{"rt", " 0\n"}}, false},
        {Dictionary{{"rt", "abc"}}, true},
        {Dictionary{{"rt", "1"}, {"item", Dictionary{{"userId", "7"}}}}, false},
        {Dictionary{}, false},
        {kit::Value(""), false},
        // What the transport hands over for a document that is no reply of the server.
        {kit::Value(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZQObjectReflectToCategory::isRefusal(c.reply), c.refusal) << c.reply.description();
    }
}

}  // namespace
