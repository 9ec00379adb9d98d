// Arbitrary bytes as a document for the event-driven parser of registration and chat: the events
// must nest as the document does, and end in exactly one of the two closing calls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/foundation/Log.h"
#include "net/XmlEventParser.h"
#include "net/XmlEventParserDelegate.h"

namespace {

class NestingCheck : public XmlEventParserDelegate {
  public:
    void didStartElement(XmlEventParser&, std::string_view name) override { open_.emplace_back(name); }
    void foundCharacters(XmlEventParser&, std::string_view) override {
        if (open_.empty()) {
            __builtin_trap();
        }
    }
    void didEndElement(XmlEventParser&, std::string_view name) override {
        if (open_.empty() || open_.back() != name) {
            __builtin_trap();
        }
        open_.pop_back();
    }
    void parserDidEndDocument(XmlEventParser&) override {
        if (!open_.empty()) {
            __builtin_trap();
        }
        ++endings;
    }
    void parseErrorOccurred(XmlEventParser&) override { ++endings; }

    int endings = 0;

  private:
    std::vector<std::string> open_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kit::Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NestingCheck check;
    XmlEventParser parser(std::string(reinterpret_cast<const char*>(data), size), &check);
    const bool read = parser.parse();
    if (check.endings != 1) {
        __builtin_trap();
    }
    (void)read;
    return 0;
}
