#pragma once

#include <string>

// One part of a multipart upload as the fake server read it.
struct UploadPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;
};
