#include "net/ReplyCode.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ReplyCodeTest, ReadsAWholeIntegerWithBlanksAndASignAndNothingElse) {
    struct Case {
        kit::Value rt;
        std::optional<std::int64_t> code;
    };
    const Case cases[] = {
        {"0", 0},
        {" 0 ", 0},
        {"\n1\t", 1},
        {"-1", -1},
        {"+2", 2},
        {kit::Value(), {}},
        {"", {}},
        {"  ", {}},
        {"abc", {}},
        {"0k", {}},
        {"1 2", {}},
        {"+-1", {}},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyCode::read(c.rt), c.code) << "\"" << c.rt.text() << "\"";
    }
    EXPECT_EQ(ReplyCode::of("-1"), -1);
    EXPECT_NE(ReplyCode::of("-1"), ReplyCode::missing);
    EXPECT_EQ(ReplyCode::of("x"), ReplyCode::missing);
}

}  // namespace
