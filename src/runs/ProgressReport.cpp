/*
 * Turns a run's distance in metres and time in seconds into the clip roles a spoken report plays.
 * The figures are worked out first, then appended in playing order to one list. The run's time and
 * its pace are both split into hours, minutes and seconds by the same helper, which has its own
 * wording for hours. Everything works on its arguments alone, so no call depends on an earlier
 * one.
 */
#include "runs/ProgressReport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runs/ClipRole.h"

namespace {

void append(ProgressReport::Clips& clips, const ProgressReport::Clips& more) {
    clips.insert(clips.end(), more.begin(), more.end());
}

}  // namespace

ProgressReport::Clips ProgressReport::clips(double sumDistance, double sumTime) {
    // Distance and time are cut to whole units, speed (km/h) and pace (seconds per kilometre) are
    // rounded: 5230 m in 1800 s give 5 km, 30 minutes, speed 10 and pace 344, read as 5 minutes 44
    // seconds.
    const std::int64_t kilometres = static_cast<std::int64_t>(sumDistance) / 1000;
    const std::int64_t speed = rounded(sumDistance / sumTime * 3.6);
    const std::int64_t pace = rounded(sumTime / (sumDistance / 1000));
    const std::int64_t seconds = static_cast<std::int64_t>(sumTime);

    Clips clips;
    if (kilometres >= 1) {
        append(clips, numberPhrase(kilometres));
    }
    clips.push_back(Kilometres);

    clips.push_back(TimeOpening);
    appendDuration(clips, seconds);

    clips.push_back(SpeedOpening);
    if (speed >= 1) {
        append(clips, numberPhrase(speed));
        clips.push_back(Kilometres);
    }

    clips.push_back(PaceOpening);
    appendDuration(clips, pace);
    appendPaceComment(clips, pace);
    return clips;
}

// Zero parts are left out: 3725 gives 1 hour 2 minutes 5 seconds, 3600 only the hour, and 0 adds
// nothing.
void ProgressReport::appendDuration(Clips& clips, std::int64_t seconds) {
    if (seconds >= 3600) {
        append(clips, hoursPhrase(seconds / 3600));
        clips.push_back(Hours);
    }
    if (seconds % 3600 >= 60) {
        append(clips, numberPhrase(seconds % 3600 / 60));
        clips.push_back(Minutes);
    }
    if (seconds % 60 >= 1) {
        append(clips, numberPhrase(seconds % 60));
        clips.push_back(Seconds);
    }
}

// A pace from 420 to 449 gets no comment clip. The test for 480 must precede the one for 450,
// which would otherwise take the slowest paces too.
void ProgressReport::appendPaceComment(Clips& clips, std::int64_t pace) {
    if (pace < 330) {
        clips.push_back(PaceFastest);
    } else if (pace < 360) {
        clips.push_back(PaceQuick);
    } else if (pace < 390) {
        clips.push_back(PaceSteady);
    } else if (pace < 420) {
        clips.push_back(PaceEasy);
    } else if (pace >= 480) {
        clips.push_back(PaceSlowest);
    } else if (pace >= 450) {
        clips.push_back(PaceSlow);
    }
}

ProgressReport::Clips ProgressReport::numberPhrase(std::int64_t number) {
    // The clips have no word for a thousand: a longer number is read digit by digit, as a year
    // is, so no place of it is lost.
    if (number >= 1000) {
        return everyDigit(number);
    }
    // Zero would give an empty list, so callers check for at least 1 first.
    const int hundreds = static_cast<int>(number / 100 % 10);
    const int tens = static_cast<int>(number / 10 % 10);
    const int units = static_cast<int>(number % 10);
    Clips clips;
    if (hundreds != 0) {
        clips = {hundreds, Hundred};
    }
    if (tens != 0) {
        append(clips, {tens, Ten});
    } else if (hundreds != 0) {
        clips.push_back(0);
    }
    if (units != 0) {
        clips.push_back(units);
    }
    return clips;
}

ProgressReport::Clips ProgressReport::hoursPhrase(std::int64_t number) {
    const std::string digits = std::to_string(number);
    Clips clips;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        clips.push_back(digits[i] - '0');
        // Counted from the right, units being 0: 105 becomes 1, hundred, 0, ten, 5.
        const std::size_t place = digits.size() - 1 - i;
        if (place == 1) {
            clips.push_back(Ten);
        } else if (place == 2) {
            clips.push_back(Hundred);
        }
    }
    return clips;
}

ProgressReport::Clips ProgressReport::everyDigit(std::int64_t number) {
    Clips clips;
    for (char digit : std::to_string(number)) {
        clips.push_back(digit - '0');
    }
    return clips;
}

// Rounded as the figures are printed ("%.0f"), then read back as an integer.
std::int64_t ProgressReport::rounded(double value) {
    // A division by zero prints as inf or nan, which strtoll reads back as 0.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return std::strtoll(text, nullptr, 10);
}
