/*
 * Checks how a value converts between kinds, travels through JSON and changes memory when moved,
 * and how a record lists its fields. Readers do not fail on a wrong kind: they answer with nil,
 * zero or something empty, so calls can be chained without tests in between. Integer readings are
 * clamped to the signed 64-bit range, and JSON nested too deeply is rejected as a whole.
 */
#include "kit/foundation/Value.h"

#include <gtest/gtest.h>

#include <memory_resource>

#include "kit/foundation/Fields.h"

namespace {

// One value with the three readings expected of it.
struct NumberCase {
    kit::Value value;
    long long integer;
    double decimal;
    bool flag;
};

TEST(Value, ReadsLeadingNumbersLikeThePlatform) {
    // The integer reading stops at the first character that is no digit, so "1e3" gives 1 where
    // the decimal reading gives 1000. ".5" is 0.5 but not true, and "yes" is true without being a
    // number. 9223372036854775808.0 is one past the largest integer and clamps. The smallest is
    // written as a subtraction because its digits alone do not fit a long long.
    const NumberCase cases[] = {
        {"42", 42, 42, true},
        {"  -7abc", -7, -7, true},
        {"+3.75km", 3, 3.75, true},
        {"abc", 0, 0, false},
        {"", 0, 0, false},
        {"1e3", 1, 1000, true},
        {".5", 0, 0.5, false},
        {"00012", 12, 12, true},
        {"yes", 0, 0, true},
        {kit::Value(), 0, 0, false},
        {kit::Value(2.5), 2, 2.5, true},
        {kit::Value(kit::Value::Dictionary{{"a", "1"}}), 0, 0, false},
        {"99999999999999999999", 9223372036854775807LL, 1e20, true},
        {kit::Value(1e300), 9223372036854775807LL, 1e300, true},
        {kit::Value(-1e300), -9223372036854775807LL - 1, -1e300, true},
        {kit::Value(9223372036854775808.0), 9223372036854775807LL, 9223372036854775808.0, true},
        {kit::Value(-9223372036854775808.0), -9223372036854775807LL - 1, -9223372036854775808.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.description());
        EXPECT_EQ(c.value.intValue(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.floatValue(), c.decimal);
        EXPECT_EQ(c.value.boolValue(), c.flag);
    }
}

TEST(Value, ReadersOfTheWrongKindGiveEmptyAnswers) {
    kit::Value dictionary(kit::Value::Dictionary{{"rt", "0"}});
    EXPECT_EQ(dictionary.text(), "");
    EXPECT_TRUE(dictionary["missing"].isNil());
    EXPECT_EQ(dictionary["rt"].text(), "0");

    kit::Value text("plain");
    // A lookup by key or index in a plain text gives nil, and its count is 0 whatever its length.
    EXPECT_TRUE(text["rt"].isNil());
    EXPECT_TRUE(text.dictionary().empty());
    EXPECT_TRUE(text.at(0).isNil());
    EXPECT_EQ(text.count(), 0u);
}

TEST(Value, JsonRoundTripKeepsKinds) {
    kit::Value parsed =
        kit::Value::parseJson(R"({"type":"21","n":3,"x":1.5,"ok":true,"list":[1,"a"],"none":null})");
    EXPECT_EQ(parsed["type"].text(), "21");
    EXPECT_TRUE(parsed["n"].isNumber());
    EXPECT_EQ(parsed["n"].text(), "3");
    EXPECT_EQ(parsed["x"].floatValue(), 1.5);
    EXPECT_TRUE(parsed["ok"].boolValue());
    EXPECT_EQ(parsed["list"].at(1).text(), "a");
    // This reads as nil whether the null was stored or left out; the check does not tell the two
    // apart.
    EXPECT_TRUE(parsed["none"].isNil());
    EXPECT_EQ(kit::Value::parseJson(parsed.toJsonText()), parsed);
    EXPECT_TRUE(kit::Value::parseJson("{broken").isNil());
}

TEST(Value, JsonNumbersBeyondTheIntegerRangeClamp) {
    // The first number is the largest unsigned 64-bit integer; wrapped into a signed one it would
    // read as -1.
    kit::Value parsed = kit::Value::parseJson(R"({"big":18446744073709551615,"far":1e300})");
    EXPECT_EQ(parsed["big"].intValue(), 9223372036854775807LL);
    EXPECT_EQ(parsed["far"].intValue(), 9223372036854775807LL);
}

// A depth of 2 gives "[[]]": the innermost array is empty and each outer one holds a single
// element.
std::string nestedArrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Value, JsonNestedDeeperThanTheLimitIsNotJson) {
    EXPECT_EQ(kit::Value::parseJson(nestedArrays(512)).count(), 1u) << "512 levels are still read";
    EXPECT_TRUE(kit::Value::parseJson(nestedArrays(513)).isNil());
    EXPECT_TRUE(kit::Value::parseJson(R"({"record":)" + nestedArrays(20000) + "}").isNil());
    EXPECT_TRUE(kit::Value::parseJson(std::string(100000, '{')).isNil()) << "unclosed and deep";
}

struct SampleRecord {
    KIT_FIELDS(SampleRecord, rt, userId, userName)
};

// A tree built in memory of its own, as a reply's parser builds it: what is moved out of it, by
// construction or by assignment, is on the heap and outlives that memory.
TEST(Value, ADictionaryMovedOutOfItsMemoryLandsOnTheHeap) {
    // Looks only at the dictionary's own allocator, not at the levels below, which is why "item1"
    // is checked separately later.
    const auto onHeap = [](const kit::Value& value) {
        return value.dictionary().get_allocator().resource() == std::pmr::get_default_resource();
    };
    kit::Value constructed;
    kit::Value assigned = "text before";
    {
        // Declared before the values that use it, so it is destroyed after them.
        std::pmr::monotonic_buffer_resource memory;
        kit::Value tree;
        kit::Value& rs = tree.becomeDictionaryIn(&memory)["rs"];
        rs.becomeDictionaryIn(&memory)["item"].becomeDictionaryIn(&memory)["name"] = "晨跑";
        rs.mutableDictionary()["item1"].becomeDictionaryIn(&memory)["name"] = "夜跑";
        // Makes sure the tree really lies in that memory; otherwise the heap checks below would
        // prove nothing.
        ASSERT_FALSE(onHeap(rs));

        // Covers construction from a part of the tree. The next two lines cover a move followed by
        // an assignment over a value that held text.
        constructed = kit::Value(std::move(rs.mutableDictionary()["item"]));
        kit::Value moved(std::move(tree.mutableDictionary()["rs"]));
        assigned = std::move(moved);
    }
    ASSERT_TRUE(constructed.isDictionary());
    EXPECT_TRUE(onHeap(constructed));
    EXPECT_EQ(constructed["name"].text(), "晨跑");
    ASSERT_TRUE(assigned.isDictionary());
    EXPECT_TRUE(onHeap(assigned));
    EXPECT_TRUE(onHeap(assigned["item1"]));
    EXPECT_EQ(assigned["item1"]["name"].text(), "夜跑");
}

TEST(Fields, ListsEveryDeclaredFieldInOrder) {
    const auto& fields = SampleRecord::fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1].name, "userId");
    SampleRecord record;
    // Writes through the listed member pointer, which shows that the third entry really refers to
    // userName.
    record.*(fields[2].member) = "李";
    EXPECT_EQ(record.userName.text(), "李");
}

}  // namespace
