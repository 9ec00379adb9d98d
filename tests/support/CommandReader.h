#pragma once

#include <string_view>

#include "tests/support/ReceivedCommand.h"

// Reads a command document back the way a server's XML reader would.
class CommandReader {
  public:
    // Fills opType and fields of the command; false (and nothing filled) when the body is not a
    // well-formed `request`. A field holding elements (a list of items) reads as all their text.
    static bool read(std::string_view body, ReceivedCommand& command);
};
