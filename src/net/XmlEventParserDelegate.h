#pragma once

#include <string_view>

class XmlEventParser;

// What an event-driven parse reports, in document order; each does nothing unless overridden.
class XmlEventParserDelegate {
  public:
    virtual ~XmlEventParserDelegate() = default;
    virtual void didStartElement(XmlEventParser&, std::string_view /*name*/) {}
    virtual void foundCharacters(XmlEventParser&, std::string_view /*text*/) {}
    virtual void didEndElement(XmlEventParser&, std::string_view /*name*/) {}
    // Only after the whole document was read without an error.
    virtual void parserDidEndDocument(XmlEventParser&) {}
    virtual void parseErrorOccurred(XmlEventParser&) {}
};
