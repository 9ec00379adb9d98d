/*
 * Runs expat over the document in data_ and turns its callbacks into delegate calls. parse()
 * registers `this` as user data, which is how the static handlers find their delegate. All calls
 * come from inside parse(), so the delegate must live until it returns. Elements may already have
 * been reported when an error turns up, so a delegate should treat them as provisional until
 * parserDidEndDocument().
 */
#include "net/XmlEventParser.h"

#include <expat.h>

#include <climits>
#include <memory>

#include "kit/foundation/Log.h"
#include "net/XmlEncodings.h"

namespace {

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

bool XmlEventParser::parse() {
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        kit::Log::line("Event parser: out of memory");
        // The one failure the delegate is not told of; only the return value shows it.
        return false;
    }
    XML_SetUserData(parser.get(), this);
    XmlEncodings::install(parser.get());
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onCharacters);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // expat takes the length as an int, so a larger document fails without being parsed. The final
    // 1 marks the data as complete, which makes an element left open an error.
    bool read = data_.size() <= INT_MAX &&
                XML_Parse(parser.get(), data_.data(), static_cast<int>(data_.size()), 1) == XML_STATUS_OK;
    if (!read) {
        kit::Log::line(std::string("Event parser: ") + XML_ErrorString(XML_GetErrorCode(parser.get())));
        if (delegate_) {
            delegate_->parseErrorOccurred(*this);
        }
        return false;
    }
    if (delegate_) {
        delegate_->parserDidEndDocument(*this);
    }
    return true;
}

void XmlEventParser::onStart(void* self, const char* name, const char**) {
    auto* parser = static_cast<XmlEventParser*>(self);
    if (parser->delegate_) {
        parser->delegate_->didStartElement(*parser, name);
    }
}

void XmlEventParser::onEnd(void* self, const char* name) {
    auto* parser = static_cast<XmlEventParser*>(self);
    if (parser->delegate_) {
        parser->delegate_->didEndElement(*parser, name);
    }
}

// expat may split one run of text over several calls, so a delegate has to join the pieces. The
// text is not null-terminated and is valid only during the call.
void XmlEventParser::onCharacters(void* self, const char* text, int length) {
    auto* parser = static_cast<XmlEventParser*>(self);
    if (parser->delegate_) {
        parser->delegate_->foundCharacters(*parser, std::string_view(text, static_cast<std::size_t>(length)));
    }
}
