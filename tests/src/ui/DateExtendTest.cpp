/*
 * Checks that a timestamp is the seconds rounded to a whole number, and that formatting follows
 * the default time zone of the process.
 */
#include <gtest/gtest.h>

#include <unicode/timezone.h>

#include <memory>
#include <string>

#include "ui/DateExtend.h"

namespace {

TEST(DateExtend, TimestampIsRoundedWholeSeconds) {
    struct Case {
        double seconds;
        const char* expected;
    };
    for (const Case& sample :
         {Case{1.6, "2"}, Case{0, "0"}, Case{1.4, "1"}, Case{1767603600.7, "1767603601"}}) {
        EXPECT_EQ(DateExtend::timestamp(sample.seconds), sample.expected) << sample.seconds;
    }
}

TEST(DateExtend, FormatsInTheDevicesTimeZone) {
    // The default zone belongs to the whole process, so a copy is kept and put back at the end;
    // adoptDefault takes ownership of its argument, setDefault copies it.
    std::unique_ptr<icu::TimeZone> previous(icu::TimeZone::createDefault());
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    EXPECT_EQ(DateExtend::format(0, "yyyy-MM-dd HH:mm"), "1970-01-01 08:00");
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("America/New_York"));
    EXPECT_EQ(DateExtend::format(0, "yyyy-MM-dd HH:mm"), "1969-12-31 19:00");
    icu::TimeZone::setDefault(*previous);
}

}  // namespace
