/*
 * Checks that numbers beyond an integer type's range stop at its nearest limit, first in the
 * conversion itself and then in track rows read from JSON.
 */
#include "runs/TrackRowReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "runs/ClampedNumber.h"

namespace {

TEST(ClampedNumberTest, OutOfRangeValuesClampToTheNearestEnd) {
    using Int32 = std::numeric_limits<std::int32_t>;
    using Int64 = std::numeric_limits<std::int64_t>;
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(1e30), Int32::max());
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(-1e30), Int32::min());
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(2147483647.9), Int32::max());
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(-2147483648.5), Int32::min());
    // Within the range the fraction is cut towards zero, so the result is -7 and not -8.
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(-7.9), -7);
    // NaN has no nearest end and becomes 0.
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ClampedNumber::of<std::int64_t>(9.3e18), Int64::max());
    EXPECT_EQ(ClampedNumber::of<std::int64_t>(-std::numeric_limits<double>::infinity()), Int64::min());
    EXPECT_EQ(ClampedNumber::of<std::int64_t>(1462143660000.0), 1462143660000);
    // The low 32 bits of 2^40 are all zero, so plain narrowing would give 0 here.
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(std::int64_t{1} << 40), Int32::max());
    EXPECT_EQ(ClampedNumber::of<std::int32_t>(-(std::int64_t{1} << 40)), Int32::min());
}

TEST(TrackRowReaderTest, IntegerColumnsClampInsteadOfWrapping) {
    // 4294967297 is 2^32 + 1 and would wrap to 1; -4294967196 is -2^32 + 100 and would wrap to
    // 100, a believable value. sportCode has 64 bits, so 1e300 stops at the larger limit.
    auto rows = TrackRowReader::rowsOf(
        kit::Value(R"([{"id":4294967297,"isPause":-4294967196,"sportCode":1e300,"lat":1,"lon":2}])"));
    auto records = TrackRowReader::recordsOf(rows);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].recordID.intValue(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(records[0].isPause.intValue(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(records[0].sportCode.intValue(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
