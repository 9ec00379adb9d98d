#include "activities/SecretText.h"

#include <openssl/crypto.h>

void SecretText::wipe(std::string& text) {
    OPENSSL_cleanse(text.data(), text.size());
}
