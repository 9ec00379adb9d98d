/*
 * Plays clips one after another through a single player. startReport() fills the queue and plays
 * the opening; a clip that ends, or that cannot be played, then pulls the next role from the queue
 * until none is left. announce() takes the same path without refilling the queue. Roles are
 * indexes into the list from loadVoiceArray(), which therefore has to run before either of them.
 */
#include "runs/RunAnnouncer.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ClipList.h"
#include "runs/ClipRole.h"
#include "runs/ProgressReport.h"

RunAnnouncer::~RunAnnouncer() {
    stopPlayer();
}

void RunAnnouncer::loadVoiceArray() {
    bool male = kit::UserDefaults::standardUserDefaults().integerForKey("voice") != 0;
    voiceArray_ = kit::ClipList::named(male ? "MaleVoice" : "FemaleVoice");
}

void RunAnnouncer::announce(int role) {
    playVoice(role);
}

void RunAnnouncer::startReport(double sumDistance, double sumTime) {
    ProgressReport::Clips clips = ProgressReport::clips(sumDistance, sumTime);
    queue_.assign(clips.begin(), clips.end());
    isVoicePlay_ = true;
    playVoice(ReportOpening);
}

void RunAnnouncer::audioPlayerDidFinishPlaying(kit::AudioPlayer&, bool) {
    playNextEntry();
}

void RunAnnouncer::playVoice(int role) {
    stopPlayer();
    if (role < 0 || static_cast<std::size_t>(role) >= voiceArray_.size()) {
        kit::Log::line("no clip for role " + std::to_string(role) + " in the voice list");
    } else {
        avAudioPlayer_ = kit::AudioPlayer::withClip(voiceArray_[static_cast<std::size_t>(role)]);
    }
    if (!avAudioPlayer_) {
        // This recursion ends because each skipped entry has already left the queue.
        playNextEntry();
        return;
    }
    avAudioPlayer_->delegate = this;
    avAudioPlayer_->volume = 0.5;
    avAudioPlayer_->play();
}

void RunAnnouncer::stopPlayer() {
    if (avAudioPlayer_) {
        // The delegate goes first, so that stopping or replacing a clip cannot report a finish and
        // advance the queue.
        avAudioPlayer_->delegate = nullptr;
        avAudioPlayer_->stop();
        avAudioPlayer_.reset();
    }
}

void RunAnnouncer::playNextEntry() {
    if (!isVoicePlay_) {
        return;
    }
    if (queue_.empty()) {
        isVoicePlay_ = false;
        return;
    }
    int role = queue_.front();
    queue_.pop_front();
    // The flag drops as the last clip starts, so isVoicePlay() is already false while that clip
    // sounds.
    if (queue_.empty()) {
        isVoicePlay_ = false;
    }
    playVoice(role);
}
