#pragma once

#include <map>
#include <string>

// A page request as it reached the fake server.
struct ReceivedGet {
    // Path and query as sent.
    std::string target;
    std::multimap<std::string, std::string> headers;
};
