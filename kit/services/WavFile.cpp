/*
 * Walks the chunks of a RIFF/WAVE file until it reaches the sample data, picking up the format on
 * the way. The samples themselves are not read: the data chunk's declared size is enough. A PCM
 * format chunk with a nonzero byte rate has to come before the data, otherwise there is no result.
 */
#include "kit/services/WavFile.h"

#include <array>
#include <fstream>
#include <string_view>

namespace kit {

namespace {
constexpr std::uint16_t pcmFormat = 1;

// Starts at the last, most significant byte: the bytes 44 AC (hex) become 0xAC44, or 44100. At
// most four bytes fit the result.
std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// False on a short read too, which is how the chunk loop ends at the end of the file.
bool readBytes(std::ifstream& in, unsigned char* into, std::size_t count) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count)));
}

bool tagIs(const unsigned char* bytes, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(bytes), 4) == tag;
}
}  // namespace

std::optional<WavFile> WavFile::readHeader(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in || !readBytes(in, riff.data(), riff.size()) || !tagIs(riff.data(), "RIFF") ||
        !tagIs(riff.data() + 8, "WAVE")) {
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    std::array<unsigned char, 8> chunk{};
    while (readBytes(in, chunk.data(), chunk.size())) {
        std::uint32_t size = littleEndian(chunk.data() + 4, 4);
        if (tagIs(chunk.data(), "data")) {
            if (!haveFormat) {
                return std::nullopt;
            }
            wav.dataBytes = size;
            return wav;
        }
        if (tagIs(chunk.data(), "fmt ") && size >= 16) {
            std::array<unsigned char, 16> format{};
            if (!readBytes(in, format.data(), format.size()) || littleEndian(format.data(), 2) != pcmFormat) {
                return std::nullopt;
            }
            wav.channels = static_cast<std::uint16_t>(littleEndian(format.data() + 2, 2));
            wav.sampleRate = littleEndian(format.data() + 4, 4);
            wav.byteRate = littleEndian(format.data() + 8, 4);
            wav.bitsPerSample = static_cast<std::uint16_t>(littleEndian(format.data() + 14, 2));
            haveFormat = wav.byteRate > 0;
            // Only what is left of the chunk is skipped below: a format chunk of 18 bytes leaves
            // 2.
            size -= 16;
        }
        // Chunks are padded to an even length.
        in.seekg(size + (size & 1u), std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace kit
