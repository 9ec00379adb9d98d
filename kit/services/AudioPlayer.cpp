#include "kit/services/AudioPlayer.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"
#include "kit/services/WavFile.h"

namespace kit {

namespace {
std::vector<std::string>& played() {
    static std::vector<std::string> clips;
    return clips;
}
}  // namespace

std::filesystem::path AudioPlayer::clipPath(const std::string& name) {
    return Sandbox::resource(std::filesystem::path("voice") / (name + ".wav"));
}

std::shared_ptr<AudioPlayer> AudioPlayer::withClip(const std::string& name) {
    // A name is a bare clip name, never a path out of the clip folder.
    bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    auto header = plainName ? WavFile::readHeader(clipPath(name)) : std::nullopt;
    if (!header) {
        Log::line("audio clip missing or unreadable: " + name);
        return nullptr;
    }
    return std::shared_ptr<AudioPlayer>(new AudioPlayer(name, header->duration()));
}

AudioPlayer::~AudioPlayer() {
    stop();
}

void AudioPlayer::play() {
    stop();
    played().push_back(name_);
    std::weak_ptr<AudioPlayer> weakSelf = weak_from_this();
    finish_ = Timer::scheduled(duration_, false, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock()) {
            self->finished();
        }
    });
}

void AudioPlayer::stop() {
    if (finish_) {
        finish_->invalidate();
        finish_.reset();
    }
}

void AudioPlayer::finished() {
    // Keep this player alive even if the delegate drops it and starts the next clip.
    auto self = shared_from_this();
    finish_.reset();
    if (delegate) {
        delegate->audioPlayerDidFinishPlaying(*this, true);
    }
}

const std::vector<std::string>& AudioPlayer::playedClips() {
    return played();
}
void AudioPlayer::clearPlayedClips() {
    played().clear();
}

}  // namespace kit
