#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <expat.h>

#include "kit/foundation/Value.h"
#include "net/UseXmlParserDelegate.h"

// Turns a reply document into nested dictionaries in one synchronous pass: a leaf element
// becomes its text, an element with children a dictionary keyed by the children's names, with
// repeated siblings keyed name, name1, name2, ...
class UseXmlParser {
  public:
    UseXmlParser(std::string parData, UseXmlParserDelegate* aTarget, std::string aConnectId);

    // True when the document was read to its end and the tree handed to the target. On any error
    // one line is logged, nothing is delivered and the tree stays nil.
    bool parser();

    // Dictionary with one entry, the root's name mapped to its value.
    const kit::Value& xmlDataSource() const { return xmlDataSource_; }
    // The same for the parser's owner, which may take texts out of it. Its dictionaries live in
    // this parser's memory; one moved out of it is copied to the heap on the way.
    kit::Value& xmlDataSource() { return xmlDataSource_; }

    // Names tried per element: name, name1 ... name99999.
    static constexpr std::size_t maxKeyCandidates = 100000;
    // Deeper documents are refused: the tree is freed recursively.
    static constexpr std::size_t maxDepth = 1000;

  private:
    // A child name seen more than once under one element.
    struct RepeatedName {
        // Next counter to try; keys are only ever added, so the ones before it stay taken.
        std::size_t counter;
        // The last key numbered: the next number's key mostly sorts right after it, so the
        // insertion starts there instead of searching a thousand siblings.
        kit::Value::Dictionary::iterator last;
    };
    struct OpenElement {
        kit::Value* value;
        // Made at the first repeat only: most elements have none.
        std::unique_ptr<std::unordered_map<std::string, RepeatedName>> repeatedNames;
    };

    static void onStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void onEnd(void* self, const XML_Char* name);
    static void onCharacters(void* self, const XML_Char* text, int length);
    static void onCdataStart(void* self);
    static void onCdataEnd(void* self);
    static void onDoctype(void* self, const XML_Char* name, const XML_Char* systemId,
                          const XML_Char* publicId, int hasInternalSubset);

    void startElement(const char* name);
    void endElement();
    void characters(std::string_view text);
    kit::Value* addChild(OpenElement& parent, const char* name);
    // The first free key of name1, name2... from the counter on; the counter moves past it.
    static kit::Value* addNumbered(kit::Value::Dictionary& children, const std::string& name,
                                   RepeatedName& repeated);
    void fail(std::string_view reason);

    UseXmlParserDelegate* aTarget_;
    std::string aConnectId_;
    std::string parData_;
    XML_Parser xmlParser_ = nullptr;
    std::vector<OpenElement> openElements_;
    bool endStringElement_ = false;
    bool inCdata_ = false;
    std::string keyString_;
    // The nodes of the tree's dictionaries, taken from a few blocks and given back all at once
    // with the parser: a list reply has tens of thousands of them.
    std::pmr::monotonic_buffer_resource treeMemory_;
    kit::Value xmlDataSource_;
    std::string failure_;
};
