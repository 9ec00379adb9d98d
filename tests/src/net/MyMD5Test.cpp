/*
 * Compares MyMD5::md5 with fixed digests for empty, ASCII, Chinese and NUL-containing text.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/MyMD5.h"

TEST(MyMD5, DigestsTheUtf8BytesAsLowerCaseHex) {
    struct Case {
        // A std::string with an explicit length carries the bytes after the NUL into the call.
        std::string text;
        std::string digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"密码", "a8105204604a0b11e916f3879aae3b0b"},
        // Only the bytes before a NUL count.
        {std::string("ab\0cd", 5), "187ef4436122d1cc2f40dc2b92f0eba0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyMD5::md5(c.text), c.digest) << c.text;
    }
}
