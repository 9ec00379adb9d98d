#pragma once

#include <string>

// What came back for one transfer. A transfer that reached the server carries its status and
// the whole body whatever the status; one that did not carries the reason in `failure`.
struct HttpResponse {
    bool completed = false;
    long status = 0;
    std::string body;
    std::string failure;
};
