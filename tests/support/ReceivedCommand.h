#pragma once

#include <string>
#include <utility>
#include <vector>

// A command as it reached the fake server.
struct ReceivedCommand {
    std::string raw;
    std::string contentType;
    // Empty when the body was not a well-formed command.
    std::string opType;
    // The elements after opType, in order, as (name, text read back from XML).
    std::vector<std::pair<std::string, std::string>> fields;
    // It came on a connection that had carried a request before.
    bool reusedConnection = false;

    // The text of the first field of that name; empty when there is none.
    std::string field(const std::string& name) const {
        for (const auto& [fieldName, text] : fields) {
            if (fieldName == name) {
                return text;
            }
        }
        return {};
    }
};
