#pragma once

#include <memory>
#include <string>

class UseXmlParser;

// What came back for one transfer. A transfer that reached the server carries its status and
// the whole body whatever the status; one that did not carries the reason in `failure`.
struct HttpResponse {
    bool completed = false;
    long status = 0;
    std::string body;
    std::string failure;
    // The body read as a reply on the worker, when the transfer was started with a reader.
    std::shared_ptr<UseXmlParser> reply;
};
