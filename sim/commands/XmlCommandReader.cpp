/*
 * Turns a request document into its opType and the fields after it, using expat. The three
 * callbacks share one ReadState through the user data pointer: a start tag at depth 2 opens an
 * element, text gathers while inside it, and its end tag stores the pair. The shape is judged once
 * the whole body is parsed.
 */
#include "sim/commands/XmlCommandReader.h"

#include <expat.h>

#include <iterator>
#include <memory>

namespace {

struct ReadState {
    int depth = 0;
    bool wellShaped = true;
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> elements;
};

void onStart(void* data, const XML_Char* name, const XML_Char**) {
    auto& state = *static_cast<ReadState*>(data);
    ++state.depth;
    if (state.depth == 1) {
        state.wellShaped = state.wellShaped && std::string_view(name) == "request";
    } else if (state.depth == 2) {
        state.name = name;
        state.text.clear();
    }
}

void onEnd(void* data, const XML_Char*) {
    auto& state = *static_cast<ReadState*>(data);
    if (state.depth == 2) {
        state.elements.emplace_back(state.name, state.text);
    }
    --state.depth;
}

void onText(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ReadState*>(data);
    if (state.depth >= 2) {
        // Appended because expat may deliver one run of text in several pieces. Deeper text joins
        // in as well: a list whose two items hold 1 and 2 reads as 12.
        state.text.append(text, static_cast<std::size_t>(length));
    }
}

}  // namespace

std::optional<XmlCommandReader::Command> XmlCommandReader::read(std::string_view body) {
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                        XML_ParserFree);
    ReadState state;
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    bool parsed =
        XML_Parse(parser.get(), body.data(), static_cast<int>(body.size()), XML_TRUE) == XML_STATUS_OK;
    // The empty check must precede front(): a request with no child elements parses well but
    // stores nothing.
    if (!parsed || !state.wellShaped || state.elements.empty() || state.elements.front().first != "opType") {
        return std::nullopt;
    }
    Command command;
    command.opType = std::move(state.elements.front().second);
    command.fields.assign(std::make_move_iterator(state.elements.begin() + 1),
                          std::make_move_iterator(state.elements.end()));
    return command;
}
