#pragma once

#include <cstdint>
#include <vector>

// What a spoken progress report says, as clip roles (ClipRole; 0 to 9 are digits) in playing
// order after the opening clip: distance, time, speed, then pace with its comment.
class ProgressReport {
  public:
    using Clips = std::vector<int>;

    static Clips clips(double sumDistance, double sumTime);

    // A number from 1 to 999 as spoken: "1 hundred 0 5" for 105, "1 ten 2" for 12; from 1000 on
    // every digit: "1 2 0 5" for 1205.
    static Clips numberPhrase(std::int64_t number);
    // Every digit spoken, zeros too, with ten and hundred after their digits.
    static Clips hoursPhrase(std::int64_t number);

  private:
    static void appendDuration(Clips& clips, std::int64_t seconds);
    static void appendPaceComment(Clips& clips, std::int64_t secondsPerKilometre);
    static Clips everyDigit(std::int64_t number);
    static std::int64_t rounded(double value);
};
