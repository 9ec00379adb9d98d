#pragma once

#include <string>
#include <string_view>

// The form every password takes before it leaves the phone.
class MyMD5 {
  public:
    // The MD5 digest of the text's UTF-8 bytes up to the first NUL, as 32 lower-case hex digits.
    static std::string md5(std::string_view text);
};
