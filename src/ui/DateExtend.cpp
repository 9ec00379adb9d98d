/*
 * Writes dates as text, either as plain seconds or through an ICU pattern.
 */
#include "DateExtend.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <memory>

#include "kit/foundation/Log.h"

std::string DateExtend::timestamp(double secondsSince1970) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", secondsSince1970);
    return text;
}

std::string DateExtend::format(double secondsSince1970, const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    // The fixed locale keeps month names and digits the same whatever language the device uses.
    icu::SimpleDateFormat formatter(icu::UnicodeString::fromUTF8(pattern), icu::Locale("en_US_POSIX"),
                                    status);
    if (U_FAILURE(status)) {
        kit::Log::line("DateExtend: unusable date pattern: " + std::string(u_errorName(status)));
        return "";
    }
    // The formatter takes ownership of the zone, so it is not deleted here.
    formatter.adoptTimeZone(icu::TimeZone::createDefault());
    icu::UnicodeString formatted;
    // ICU counts dates in milliseconds: 1.5 seconds become 1500.
    formatter.format(secondsSince1970 * 1000.0, formatted);
    std::string text;
    return formatted.toUTF8String(text);
}
