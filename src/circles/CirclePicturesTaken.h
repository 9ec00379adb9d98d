#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Value.h"

// The pictures the server took for circles (a logo, a background), kept for the process: a record
// of the circle loaded since, from a server that still names the picture replaced, shows the one
// taken on every screen; a record naming another picture shows that one. Main thread only.
class CirclePicturesTaken {
  public:
    // The server took `jpeg` for the circle in place of the picture at `replacedUrl`: kept, then
    // told to every screen showing the circle. `news` is CircleWrites::logoNews or backgroundNews.
    static void take(const char* news, const kit::Value& socId, const std::string& replacedUrl,
                     const std::string& jpeg);
    // The JPEG taken for the circle while its record names `namedUrl`, the picture it replaced.
    static std::optional<std::string> over(const char* news, const kit::Value& socId,
                                           const std::string& namedUrl);
};
