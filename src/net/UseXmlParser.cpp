#include "net/UseXmlParser.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "kit/foundation/Log.h"
#include "net/XmlEncodings.h"

namespace {

constexpr std::string_view lineFeed = "\n";

}  // namespace

UseXmlParser::UseXmlParser(std::string parData, UseXmlParserDelegate* aTarget, std::string aConnectId)
    : aTarget_(aTarget), aConnectId_(std::move(aConnectId)), parData_(std::move(parData)) {}

bool UseXmlParser::parser() {
    // No namespace processing: names keep their prefixes.
    xmlParser_ = XML_ParserCreate(nullptr);
    if (!xmlParser_) {
        kit::Log::line("Reply parser: out of memory");
        return false;
    }
    XML_SetUserData(xmlParser_, this);
    XmlEncodings::install(xmlParser_);
    XML_SetElementHandler(xmlParser_, onStart, onEnd);
    XML_SetCharacterDataHandler(xmlParser_, onCharacters);
    XML_SetCdataSectionHandler(xmlParser_, onCdataStart, onCdataEnd);
    XML_SetStartDoctypeDeclHandler(xmlParser_, onDoctype);
    XML_SetParamEntityParsing(xmlParser_, XML_PARAM_ENTITY_PARSING_NEVER);

    bool read = true;
    std::string_view rest = parData_;
    do {
        const std::size_t chunk = std::min<std::size_t>(rest.size(), INT_MAX);
        const bool last = chunk == rest.size();
        if (XML_Parse(xmlParser_, rest.data(), static_cast<int>(chunk), last) != XML_STATUS_OK) {
            read = false;
            break;
        }
        rest.remove_prefix(chunk);
    } while (!rest.empty());

    if (!read) {
        const std::string reason =
            failure_.empty() ? XML_ErrorString(XML_GetErrorCode(xmlParser_)) : failure_;
        kit::Log::line("Reply parser: " + reason + " at line " +
                       std::to_string(XML_GetCurrentLineNumber(xmlParser_)) + ", column " +
                       std::to_string(XML_GetCurrentColumnNumber(xmlParser_)));
    }
    XML_ParserFree(xmlParser_);
    xmlParser_ = nullptr;
    // The document is not needed past its parse (the error position above still read it): its
    // memory goes back before the tree is used, while the allocator has few small blocks to sort.
    std::string().swap(parData_);
    openElements_.clear();
    if (!read) {
        xmlDataSource_ = kit::Value();
        return false;
    }
    if (aTarget_) {
        aTarget_->NetWorkBackConnectID(aConnectId_, xmlDataSource_, 0);
    }
    return true;
}

void UseXmlParser::onStart(void* self, const XML_Char* name, const XML_Char**) {
    static_cast<UseXmlParser*>(self)->startElement(name);
}

void UseXmlParser::onEnd(void* self, const XML_Char*) {
    static_cast<UseXmlParser*>(self)->endElement();
}

void UseXmlParser::onCharacters(void* self, const XML_Char* text, int length) {
    static_cast<UseXmlParser*>(self)->characters(std::string_view(text, static_cast<std::size_t>(length)));
}

// Expat hands CDATA content to the character handler; it must not reach the tree.
void UseXmlParser::onCdataStart(void* self) {
    static_cast<UseXmlParser*>(self)->inCdata_ = true;
}

void UseXmlParser::onCdataEnd(void* self) {
    static_cast<UseXmlParser*>(self)->inCdata_ = false;
}

// Replies never carry a DTD; refusing it rules out entity expansion attacks.
void UseXmlParser::onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<UseXmlParser*>(self)->fail("document type declarations are refused");
}

void UseXmlParser::startElement(const char* name) {
    kit::Value* value = nullptr;
    if (openElements_.empty()) {
        value = &xmlDataSource_.mutableDictionary()[name];
    } else if (openElements_.size() >= maxDepth) {
        fail("elements nested too deeply");
        return;
    } else {
        value = addChild(openElements_.back(), name);
        if (!value) {
            fail("too many siblings of one name");
            return;
        }
    }
    openElements_.push_back(OpenElement{value, nullptr});
    endStringElement_ = true;
    keyString_.clear();
}

kit::Value* UseXmlParser::addChild(OpenElement& parent, const char* name) {
    // An element becomes a dictionary with its first child.
    if (!parent.value->isDictionary()) {
        parent.value->becomeDictionaryIn(&treeMemory_);
    }
    auto& children = parent.value->mutableDictionary();
    // A repeated name is known taken: its counter is asked first, sparing a search of the
    // siblings (a list reply has a thousand of them).
    if (parent.repeatedNames) {
        if (auto repeated = parent.repeatedNames->find(name); repeated != parent.repeatedNames->end()) {
            return addNumbered(children, repeated->first, repeated->second);
        }
    }
    // One descent of the siblings: the node is made first and dropped if the name is taken.
    auto [place, added] = children.emplace(name, kit::Value());
    if (added) {
        return &place->second;
    }
    if (!parent.repeatedNames) {
        parent.repeatedNames = std::make_unique<std::unordered_map<std::string, RepeatedName>>();
    }
    auto repeated = parent.repeatedNames->try_emplace(name, RepeatedName{1, place}).first;
    return addNumbered(children, repeated->first, repeated->second);
}

kit::Value* UseXmlParser::addNumbered(kit::Value::Dictionary& children, const std::string& name,
                                      RepeatedName& repeated) {
    for (; repeated.counter < maxKeyCandidates; ++repeated.counter) {
        const std::size_t before = children.size();
        auto entry = children.emplace_hint(std::next(repeated.last), name + std::to_string(repeated.counter),
                                           kit::Value());
        if (children.size() > before) {
            ++repeated.counter;
            repeated.last = entry;
            return &entry->second;
        }
    }
    return nullptr;
}

void UseXmlParser::endElement() {
    // A refused start tag pushed nothing.
    if (!failure_.empty()) {
        return;
    }
    // An element becomes a dictionary with its first child; a leaf of a lone line feed is an
    // empty one.
    if (endStringElement_ && keyString_ == lineFeed) {
        openElements_.back().value->mutableDictionary();
    } else if (endStringElement_) {
        if (keyString_.starts_with(lineFeed)) {
            keyString_.erase(0, lineFeed.size());
        }
        // Handed over, not copied.
        *openElements_.back().value = kit::Value(std::move(keyString_));
    }
    keyString_.clear();
    endStringElement_ = false;
    openElements_.pop_back();
}

void UseXmlParser::characters(std::string_view text) {
    // Text after a child's end tag is never used.
    if (endStringElement_ && !inCdata_) {
        keyString_.append(text);
    }
}

void UseXmlParser::fail(std::string_view reason) {
    failure_ = reason;
    XML_StopParser(xmlParser_, XML_FALSE);
}
