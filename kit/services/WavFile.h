#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kit {

// The header of a RIFF/WAVE file of PCM samples: enough to know how long it plays.
struct WavFile {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    // Nothing when the file cannot be read or is not a PCM wave file.
    static std::optional<WavFile> readHeader(const std::filesystem::path& path);

    double duration() const { return byteRate == 0 ? 0.0 : static_cast<double>(dataBytes) / byteRate; }
};

}  // namespace kit
