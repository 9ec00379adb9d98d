#pragma once

#include <optional>
#include <string>
#include <string_view>

// Signs a text with an RSA private key the way the Alipay order wants it: an RSA PKCS #1 v1.5
// signature of the text's SHA-1 digest, in base64 without line breaks. The key is held only
// while signing.
class RsaSha1Signer {
  public:
    // `pkcs8Base64` is the unencrypted PKCS #8 key as base64 text on one line. Nothing when the
    // key cannot be read or is not an RSA key, or the signature fails.
    static std::optional<std::string> sign(std::string_view pkcs8Base64, std::string_view text);
    // Escapes every character but letters, digits and "-._~" as %XX of its UTF-8 bytes, so the
    // base64 signature travels inside the order string.
    static std::string percentEscaped(std::string_view text);
};
