#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Timer.h"

namespace kit {

class AudioPlayer;

class AudioPlayerDelegate {
  public:
    virtual ~AudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AudioPlayer&, bool /*successfully*/) {}
};

// Plays one bundled clip (resources/voice/<name>.wav). There is no sound device here: a clip
// "plays" for its length as its header gives it, on the run loop's clock, and then tells its
// delegate. Every clip started is written down, in order, for tests and the simulator.
class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
  public:
    // nullptr, and one log line, when the clip is missing or unreadable, so the caller can
    // skip it at once.
    static std::shared_ptr<AudioPlayer> withClip(const std::string& name);
    static std::filesystem::path clipPath(const std::string& name);

    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Not owned.
    AudioPlayerDelegate* delegate = nullptr;
    double volume = 1.0;

    // From the start; restarts a clip that is playing.
    void play();
    // Silences the clip; the delegate is not told.
    void stop();
    bool isPlaying() const { return finish_ && finish_->isValid(); }

    const std::string& clipName() const { return name_; }
    double duration() const { return duration_; }

    static const std::vector<std::string>& playedClips();
    static void clearPlayedClips();

  private:
    AudioPlayer(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}
    void finished();

    std::string name_;
    double duration_;
    std::shared_ptr<Timer> finish_;
};

}  // namespace kit
