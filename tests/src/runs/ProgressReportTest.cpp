/*
 * Checks the spoken progress report of a run at two levels. The first tests turn metres and
 * seconds into clip roles: integers in which 0 to 9 are spoken digits and named constants are
 * units, openings and pace comments. The RunAnnouncerTest fixture then loads a voice's list of
 * clip names, in which a role is an index, starts a report and moves the device's clock while the
 * clips play in turn. The audio player's log of played clips is shared between tests, so the
 * fixture clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AudioPlayer.h"
#include "kit/services/ClipList.h"
#include "runs/ClipRole.h"
#include "runs/ProgressReport.h"
#include "runs/RunAnnouncer.h"
#include "tests/support/Device.h"

namespace {

using Clips = ProgressReport::Clips;

// Zeros are not all treated alike: 20 stops at its unit as 2, Ten, while 100 is closed by a spoken
// 0, and 105 speaks the 0 of its empty tens place before the 5.
TEST(ProgressReportTest, NumberPhrases) {
    struct Case {
        int number;
        Clips clips;
    };
    for (const Case& c : {Case{5, {5}}, Case{10, {1, Ten}}, Case{12, {1, Ten, 2}}, Case{20, {2, Ten}},
                          Case{100, {1, Hundred, 0}}, Case{105, {1, Hundred, 0, 5}},
                          Case{110, {1, Hundred, 1, Ten}}, Case{123, {1, Hundred, 2, Ten, 3}},
                          // No clip names a thousand: every digit is spoken, none lost.
                          Case{1000, {1, 0, 0, 0}}, Case{1205, {1, 2, 0, 5}}, Case{30417, {3, 0, 4, 1, 7}}}) {
        EXPECT_EQ(ProgressReport::numberPhrase(c.number), c.clips) << c.number;
    }
}

// A position jump can make a speed of thousands of kilometres an hour: it is spoken whole.
TEST(ProgressReportTest, ASpeedOfThousandsIsSpokenWhole) {
    // 2000 m in 6 s is 2 / 6 * 3600 = 1200 km/h, hence the digits 1, 2, 0, 0.
    Clips jump = ProgressReport::clips(2000, 6);
    auto speed = std::find(jump.begin(), jump.end(), SpeedOpening);
    ASSERT_NE(speed, jump.end());
    EXPECT_EQ(Clips(speed + 1, speed + 6), (Clips{1, 2, 0, 0, Kilometres}));
}

// Hours keep the zeros that numberPhrase drops: 10 is 1, Ten, 0 here but 1, Ten there, and 100
// goes on with 0, Ten, 0.
TEST(ProgressReportTest, HoursPhrasesSpeakEveryDigit) {
    struct Case {
        int number;
        Clips clips;
    };
    for (const Case& c :
         {Case{1, {1}}, Case{10, {1, Ten, 0}}, Case{12, {1, Ten, 2}}, Case{100, {1, Hundred, 0, Ten, 0}}}) {
        EXPECT_EQ(ProgressReport::hoursPhrase(c.number), c.clips) << c.number;
    }
}

// 1815 s is 30 min 15 s. The speed is 5.003 / 1815 * 3600 = 9.92 km/h, rounded to 10; the pace is
// 1815 / 5.003 = 362.8 s, rounded to 363 s or 6 min 3 s, which earns PaceSteady.
TEST(ProgressReportTest, FiveKilometresInHalfAnHour) {
    Clips expected{5,       Kilometres, TimeOpening,  3,         Ten, Minutes,    1,           Ten,
                   5,       Seconds,    SpeedOpening, 1,         Ten, Kilometres, PaceOpening, 6,
                   Minutes, 3,          Seconds,      PaceSteady};
    EXPECT_EQ(ProgressReport::clips(5003, 1815), expected);
}

TEST(ProgressReportTest, PartsLeftOutWhenTheirNumberIsZero) {
    // Under a kilometre: the unit alone; a whole hour: no minutes or seconds.
    // Speed 0.7 km/h rounds to 1; pace 5142.857 s rounds to 5143 (1 h 25 min 43 s).
    Clips shortRun = ProgressReport::clips(700, 3600);
    Clips expected{Kilometres,  TimeOpening, 1,     Hours,   SpeedOpening, 1, Kilometres,
                   PaceOpening, 1,           Hours, 2,       Ten,          5, Minutes,
                   4,           Ten,         3,     Seconds, PaceSlowest};
    EXPECT_EQ(shortRun, expected);
    // Under 0.5 km/h the speed part is its opening alone.
    Clips slow = ProgressReport::clips(600, 5000);
    auto speed = std::find(slow.begin(), slow.end(), SpeedOpening);
    ASSERT_NE(speed, slow.end());
    // 0.6 km in 5000 s is 0.432 km/h, which rounds to 0, so neither a digit nor Kilometres stands
    // between the two openings.
    EXPECT_EQ(*(speed + 1), PaceOpening);
}

// The cases sit on both sides of each bound, and a bound belongs to the slower band: 329 s is
// PaceFastest, 330 s PaceQuick. From 420 to 449 s there is no comment, so the pace itself comes
// last: 420 s is 7 min 0 s and ends with Minutes, 449 s is 7 min 29 s and ends with Seconds.
TEST(ProgressReportTest, PaceComments) {
    struct Case {
        int secondsPerKilometre;
        int lastClip;  // the comment, or the pace's own last unit when there is none
    };
    for (const Case& c : {Case{329, PaceFastest}, Case{330, PaceQuick}, Case{359, PaceQuick},
                          Case{360, PaceSteady}, Case{389, PaceSteady}, Case{390, PaceEasy},
                          Case{419, PaceEasy}, Case{420, Minutes}, Case{449, Seconds}, Case{450, PaceSlow},
                          Case{479, PaceSlow}, Case{480, PaceSlowest}, Case{900, PaceSlowest}}) {
        // Over exactly 1000 m the duration in seconds is also the pace, so no rounding blurs the
        // bounds.
        Clips clips = ProgressReport::clips(1000, c.secondsPerKilometre);
        EXPECT_EQ(clips.back(), c.lastClip) << c.secondsPerKilometre;
    }
}

// The announcer plays the clips of the voice's list on the run loop's clock.
class RunAnnouncerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::AudioPlayer::clearPlayedClips(); }
    // The resources path outlives the fixture, so it must not stay on the scratch folder set by
    // useFemaleList.
    void TearDown() override { kit::Sandbox::setResourcesPath(bundle); }

    static std::vector<std::string> names(const std::vector<std::string>& list, const Clips& roles) {
        std::vector<std::string> named;
        for (int role : roles) {
            named.push_back(list.at(static_cast<std::size_t>(role)));
        }
        return named;
    }
    static double lengthOf(const std::string& clip) { return kit::AudioPlayer::withClip(clip)->duration(); }

    // A bundle whose female list is the given names, with the real clips.
    void useFemaleList(const std::vector<std::string>& list) {
        const std::filesystem::path& folder = voices.path();
        // Only the list is replaced: the link keeps the bundle's own clips reachable from the
        // scratch folder. It cannot be created twice, so call this once per test.
        std::filesystem::create_directory_symlink(kit::Sandbox::resource("voice"), folder / "voice");
        std::ofstream plist(folder / "FemaleVoice.plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>";
        for (const std::string& name : list) {
            plist << "<string>" << name << "</string>";
        }
        plist << "</array></plist>\n";
        // Closing writes out the buffered list before the new resources path lets loadVoiceArray
        // find it.
        plist.close();
        kit::Sandbox::setResourcesPath(folder);
    }

    Device device;
    // Read while the fixture is constructed, before a test can change the path, so TearDown has
    // the first value to restore.
    std::filesystem::path bundle = kit::Sandbox::resourcesPath();
    kit::ScratchFolder voices{"voices"};
    RunAnnouncer announcer;
};

TEST_F(RunAnnouncerTest, SpeaksTheWorkedReportInOrder) {
    announcer.loadVoiceArray();
    const auto& list = announcer.voiceArray();
    ASSERT_GE(list.size(), 30u);
    announcer.startReport(5003, 1815);
    EXPECT_TRUE(announcer.isVoicePlay());
    // Playback follows this clock, so the step has to outlast all 21 clips for isVoicePlay to be
    // false afterwards.
    device.advance(120);
    Clips roles{
        ReportOpening, 5, Kilometres, TimeOpening, 3,           Ten, Minutes, 1, Ten,     5,         Seconds,
        SpeedOpening,  1, Ten,        Kilometres,  PaceOpening, 6,   Minutes, 3, Seconds, PaceSteady};
    // The announcer puts ReportOpening ahead of the 20 roles that ProgressReport::clips gives for
    // the same run.
    EXPECT_EQ(kit::AudioPlayer::playedClips(), names(list, roles));
    EXPECT_FALSE(announcer.isVoicePlay());
}

TEST_F(RunAnnouncerTest, TheVoiceDefaultChoosesTheList) {
    struct Case {
        const char* voice;
        const char* list;
    };
    for (const Case& c : {Case{"0", "FemaleVoice"}, Case{"1", "MaleVoice"}}) {
        kit::UserDefaults::standardUserDefaults().setObject("voice", c.voice);
        // The default takes effect when the list is loaded, so the same announcer is loaded again
        // after each change.
        announcer.loadVoiceArray();
        EXPECT_EQ(announcer.voiceArray(), kit::ClipList::named(c.list)) << c.voice;
    }
}

TEST_F(RunAnnouncerTest, AnAnnouncementReplacesTheClipPlayingAndTheReportGoesOn) {
    announcer.loadVoiceArray();
    const auto list = announcer.voiceArray();
    announcer.startReport(5003, 1815);
    // Just past the opening's length the second clip, the digit 5, has started and is already in
    // the log.
    device.advance(lengthOf(list[ReportOpening]) + 0.01);
    ASSERT_EQ(kit::AudioPlayer::playedClips().back(), list[5]);
    announcer.announce(PauseAnnouncement);
    device.advance(120);
    const auto& played = kit::AudioPlayer::playedClips();
    ASSERT_GE(played.size(), 5u);
    // The interrupted 5 is not spoken again: the report resumes with Kilometres, the clip after
    // it.
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 5),
              names(list, {ReportOpening, 5, PauseAnnouncement, Kilometres, TimeOpening}));
    EXPECT_EQ(played.back(), list[PaceSteady]);
}

TEST_F(RunAnnouncerTest, AMissingClipOrAShortListSkipsTheClipAndGoesOn) {
    std::vector<std::string> full = kit::ClipList::named("FemaleVoice");
    ASSERT_GE(full.size(), 30u);
    // Digit 5 names no clip, and the list ends before the seconds (29).
    std::vector<std::string> broken(full.begin(), full.begin() + Seconds);
    broken[5] = "female_no_such_clip";
    useFemaleList(broken);
    announcer.loadVoiceArray();
    announcer.startReport(5003, 1815);
    device.advance(120);
    // Of the 21 clips of the full report both fives and both Seconds drop out, which leaves 17.
    Clips heard{ReportOpening, Kilometres, TimeOpening, 3, Ten,     Minutes, 1,         Ten, SpeedOpening, 1,
                Ten,           Kilometres, PaceOpening, 6, Minutes, 3,       PaceSteady};
    EXPECT_EQ(kit::AudioPlayer::playedClips(), names(full, heard));
    EXPECT_FALSE(announcer.isVoicePlay());
}

}  // namespace
