#pragma once

#include <string>

#include "kit/foundation/Value.h"

namespace kit {

// A message with a picture or a web page as its media object. Title and description are nil
// when the sharer has none, which WeChat shows differently from an empty text.
struct WeChatMediaMessage {
    enum class Media { Image, Webpage };

    kit::Value title;
    kit::Value description;
    std::string thumbData;  // JPEG bytes; empty for no thumbnail
    Media media = Media::Image;
    std::string imageData;  // JPEG bytes of an image object
    kit::Value webpageUrl;  // URL of a web-page object
};

}  // namespace kit
