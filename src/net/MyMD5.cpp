#include "net/MyMD5.h"

#include <openssl/evp.h>

#include <array>

std::string MyMD5::md5(std::string_view text) {
    // The platform's C-string conversion stops at a NUL, and so does the digest.
    text = text.substr(0, text.find('\0'));
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += hexDigits[digest[i] >> 4];
        hex += hexDigits[digest[i] & 0x0f];
    }
    return hex;
}
