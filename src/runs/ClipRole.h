#pragma once

// The role of a clip is its place in the voice's clip list; places 0 to 9 are the digits.
enum ClipRole : int {
    ReportOpening = 10,
    PaceSlowest = 11,  // 480 s/km and slower
    PaceEasy = 12,     // 390 to under 420
    PaceQuick = 13,    // 330 to under 360
    Hours = 14,
    Hundred = 15,
    Kilometres = 16,
    PaceOpening = 18,
    Minutes = 19,
    PauseAnnouncement = 20,
    ContinueAnnouncement = 21,
    PaceSteady = 22,   // 360 to under 390
    PaceFastest = 23,  // under 330
    PaceSlow = 24,     // 450 to under 480
    SpeedOpening = 25,
    StartAnnouncement = 26,
    Ten = 27,
    TimeOpening = 28,
    Seconds = 29,
};
