#pragma once

#include <string>

// Dates as seconds since 1 January 1970 UTC.
class DateExtend {
  public:
    // Decimal seconds with no fraction, rounded to the nearest second ("%.0f").
    static std::string timestamp(double secondsSince1970);
    // The date in the device's time zone (ICU's default zone, which follows TZ) in an ICU
    // pattern such as "yyyy-MM-dd HH:mm".
    static std::string format(double secondsSince1970, const std::string& pattern);
};
