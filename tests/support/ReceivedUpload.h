#pragma once

#include <string>
#include <vector>

#include "tests/support/UploadPart.h"

// A picture upload as it reached the fake server.
struct ReceivedUpload {
    std::string raw;
    std::string contentType;
    std::string contentLength;
    // Empty when the body could not be read as multipart.
    std::vector<UploadPart> parts;
    // It came on a connection that had carried a request before.
    bool reusedConnection = false;
};
