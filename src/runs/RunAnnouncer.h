#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "kit/services/AudioPlayer.h"

// Speaks the run screen's announcements and progress reports from the clips of the chosen
// voice, one clip at a time. A clip that cannot be played (missing from the list or from the
// bundle) is skipped at once, so a report never stalls. Main thread only.
class RunAnnouncer : public kit::AudioPlayerDelegate {
  public:
    RunAnnouncer() = default;
    ~RunAnnouncer() override;
    RunAnnouncer(const RunAnnouncer&) = delete;
    RunAnnouncer& operator=(const RunAnnouncer&) = delete;

    // The list of the voice chosen now (user default "voice": 0 female, else male).
    void loadVoiceArray();
    // One clip by role; it replaces the clip playing, and a report goes on after it.
    void announce(int role);
    // Empties the queue and speaks the report of these figures from its opening.
    void startReport(double sumDistance, double sumTime);

    bool isVoicePlay() const { return isVoicePlay_; }
    const std::vector<std::string>& voiceArray() const { return voiceArray_; }

    void audioPlayerDidFinishPlaying(kit::AudioPlayer& player, bool successfully) override;

  private:
    void playVoice(int role);
    void stopPlayer();
    void playNextEntry();

    std::vector<std::string> voiceArray_;
    std::shared_ptr<kit::AudioPlayer> avAudioPlayer_;
    std::deque<int> queue_;
    bool isVoicePlay_ = false;
};
