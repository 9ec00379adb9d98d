#pragma once

#include <string>

#include "net/XmlEventParserDelegate.h"

// Reads a document in one pass and reports its elements and text as they come, without
// namespace processing and without loading anything from outside the document.
class XmlEventParser {
  public:
    XmlEventParser(std::string data, XmlEventParserDelegate* delegate)
        : data_(std::move(data)), delegate_(delegate) {}

    // False (after parseErrorOccurred) when the document is not well-formed.
    bool parse();

  private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onCharacters(void* self, const char* text, int length);

    std::string data_;
    XmlEventParserDelegate* delegate_;
};
