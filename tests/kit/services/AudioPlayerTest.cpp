/*
 * Plays short wave clips against a hand-driven clock and checks when a finish is reported, which
 * clips are recorded as played and how bad names or files are refused. The fixture writes a small
 * silent clip into a scratch folder and points the resource path there, so most tests need no
 * shipped sound. Nothing finishes until a test advances the main run loop. The last test goes back
 * to the bundled resources to check the real voice lists.
 */
#include "kit/services/AudioPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string_view>

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "kit/services/ClipList.h"
#include "kit/services/WavFile.h"

namespace kit {
namespace {

// Writes the lowest byte first, as RIFF requires, whatever the host's byte order: 8000 (0x1F40) in
// 4 bytes becomes 40 1F 00 00.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A mono 16-bit wave of silence, with an odd-sized chunk before the samples as some tools write.
void writeWave(const std::filesystem::path& path, std::uint32_t sampleRate, double seconds) {
    // The sample count is cut to a whole number before doubling, so the data never ends in half a
    // sample. 8000 Hz for 1.5 s gives 12000 samples, 24000 bytes.
    std::uint32_t dataBytes = static_cast<std::uint32_t>(sampleRate * seconds) * 2;
    std::string_view note = "abc";
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk with
    // header, 8 + 4 for the padded note, 8 for the data header, then the samples. With 24000 data
    // bytes that is 24048.
    putLittleEndian(out, 4 + 24 + 8 + 4 + 8 + dataBytes, 4);
    out << "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, sampleRate, 4);
    putLittleEndian(out, sampleRate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out << "note";
    // The stated size is 3, without the pad byte. A reader that doesn't round odd sizes up would
    // look for the data chunk one byte too early.
    putLittleEndian(out, static_cast<std::uint32_t>(note.size()), 4);
    out << note << '\0';
    out << "data";
    putLittleEndian(out, dataBytes, 4);
    out << std::string(dataBytes, '\0');
}

struct FinishRecorder : AudioPlayerDelegate {
    std::vector<std::pair<std::string, bool>> finished;
    void audioPlayerDidFinishPlaying(AudioPlayer& player, bool successfully) override {
        // Keeps its own string, so the record can be read after the player is gone.
        finished.emplace_back(player.clipName(), successfully);
    }
};

class AudioPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunLoop::main().reset(std::make_shared<ManualClock>());
        // Saved before the path is replaced, for TearDown and for the test that needs the bundled
        // clips.
        bundled = Sandbox::resourcesPath();
        const std::filesystem::path& resources = clips_.path();
        std::filesystem::create_directories(resources / "voice");
        writeWave(resources / "voice" / "beep.wav", 8000, 1.5);
        Sandbox::setResourcesPath(resources);
        AudioPlayer::clearPlayedClips();
        // The sink captures this fixture, so TearDown must take it out before the fixture is
        // destroyed.
        Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        Log::setSink(nullptr);
        Sandbox::setResourcesPath(bundled);
    }

    std::filesystem::path bundled;
    ScratchFolder clips_{"clips"};
    std::vector<std::string> logLines;
    FinishRecorder recorder;
};

TEST_F(AudioPlayerTest, FinishesWhenTheClipsLengthHasPassedOnTheLoopsClock) {
    auto player = AudioPlayer::withClip("beep");
    ASSERT_NE(player, nullptr);
    EXPECT_DOUBLE_EQ(player->duration(), 1.5);
    player->delegate = &recorder;
    player->volume = 0.5;
    player->play();
    EXPECT_TRUE(player->isPlaying());

    RunLoop::main().advance(1.4);
    EXPECT_TRUE(recorder.finished.empty());
    // 1.4 + 0.1 reaches the clip's 1.5 seconds exactly, so the finish is due on this step and not
    // later.
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(recorder.finished, (std::vector<std::pair<std::string, bool>>{{"beep", true}}));
    EXPECT_EQ(AudioPlayer::playedClips(), std::vector<std::string>{"beep"});
}

TEST_F(AudioPlayerTest, StoppedOrDroppedPlayersNeverReportAFinish) {
    auto stopped = AudioPlayer::withClip("beep");
    stopped->delegate = &recorder;
    stopped->play();
    RunLoop::main().advance(1.0);
    stopped->stop();

    auto dropped = AudioPlayer::withClip("beep");
    dropped->delegate = &recorder;
    dropped->play();
    // Lets go of the test's only reference while the clip is playing. The pending finish must
    // neither keep reporting to the delegate nor touch a dead player.
    dropped.reset();

    RunLoop::main().advance(5);
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_TRUE(recorder.finished.empty());
    // Clips count as played once started, finished or not.
    EXPECT_EQ(AudioPlayer::playedClips().size(), 2u);
}

TEST_F(AudioPlayerTest, TheNextClipCanStartFromTheFinishCallback) {
    struct Chain : AudioPlayerDelegate {
        std::shared_ptr<AudioPlayer> current;
        int remaining = 2;
        void audioPlayerDidFinishPlaying(AudioPlayer&, bool) override {
            if (remaining-- > 0) {
                // Replaces the chain's reference to the very player whose callback is running, so
                // a player must cope with losing an owner at this point.
                current = AudioPlayer::withClip("beep");
                current->delegate = this;
                current->play();
            }
        }
    } chain;
    chain.current = AudioPlayer::withClip("beep");
    chain.current->delegate = &chain;
    chain.current->play();
    // Three clips of 1.5 s run back to back until 4.5 s, so at 4.4 s the third, started at 3.0 s,
    // is still playing. One advance has to carry the loop through two finishes and the starts made
    // inside them.
    RunLoop::main().advance(4.4);
    EXPECT_EQ(AudioPlayer::playedClips().size(), 3u);
    EXPECT_TRUE(chain.current->isPlaying());
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(chain.current->isPlaying());
}

TEST_F(AudioPlayerTest, AMissingOrUnsafeClipFailsAtOnceWithOneLogLine) {
    // The second name leads back to the existing beep.wav, so it must be refused for its form and
    // not for a missing file.
    for (const char* name : {"nothing", "../voice/beep", ""}) {
        SCOPED_TRACE(name);
        logLines.clear();
        EXPECT_EQ(AudioPlayer::withClip(name), nullptr);
        EXPECT_EQ(logLines.size(), 1u);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // clip is opened. The RIFF and WAVE marks are right but no format or data chunk follows.
    std::ofstream(Sandbox::resource("voice/broken.wav")) << "RIFF....WAVEjunk";
    EXPECT_EQ(AudioPlayer::withClip("broken"), nullptr);
    EXPECT_TRUE(AudioPlayer::playedClips().empty());
}

TEST_F(AudioPlayerTest, BundledVoiceListsNameThirtyPlayableClipsEach) {
    Sandbox::setResourcesPath(bundled);
    auto male = ClipList::named("MaleVoice");
    auto female = ClipList::named("FemaleVoice");
    ASSERT_EQ(male.size(), 30u);
    ASSERT_EQ(female.size(), 30u);
    // No clip name may appear in both voices.
    for (const auto& name : male) {
        EXPECT_EQ(std::count(female.begin(), female.end(), name), 0) << name;
    }
    for (const auto* list : {&male, &female}) {
        for (const auto& name : *list) {
            auto header = WavFile::readHeader(AudioPlayer::clipPath(name));
            ASSERT_TRUE(header.has_value()) << name;
            EXPECT_EQ(header->sampleRate, 16000u) << name;
            EXPECT_EQ(header->channels, 1u) << name;
            EXPECT_GT(header->duration(), 0.1) << name;
        }
    }
    // Everything up to here has to be silent, so that the one line counted below comes from the
    // unknown list.
    EXPECT_TRUE(logLines.empty());
    EXPECT_TRUE(ClipList::named("NoSuchVoice").empty());
    EXPECT_EQ(logLines.size(), 1u);
}

}  // namespace
}  // namespace kit
