#pragma once

#include <string>

#include "kit/foundation/Value.h"

namespace kit {

// One share to QQ: a URL object (a news item with a preview) or an image object.
struct QQShareMessage {
    enum class Kind { Url, Image };
    static constexpr int targetNews = 3;

    Kind kind = Kind::Image;
    kit::Value url;
    kit::Value title;
    kit::Value description;
    std::string data;              // JPEG bytes of an image object
    std::string previewImageData;  // JPEG bytes
    int targetContentType = 0;     // of a URL object
};

}  // namespace kit
