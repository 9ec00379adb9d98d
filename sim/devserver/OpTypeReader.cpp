#include "OpTypeReader.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

struct ReadState {
    int depth = 0;
    bool inOpType = false;
    bool done = false;
    std::string opType;
};

void onStart(void* data, const XML_Char* name, const XML_Char**) {
    auto& state = *static_cast<ReadState*>(data);
    ++state.depth;
    state.inOpType = !state.done && state.depth == 2 && std::string_view(name) == "opType";
}

void onEnd(void* data, const XML_Char*) {
    auto& state = *static_cast<ReadState*>(data);
    state.done = state.done || state.inOpType;
    state.inOpType = false;
    --state.depth;
}

void onText(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ReadState*>(data);
    if (state.inOpType) {
        state.opType.append(text, static_cast<std::size_t>(length));
    }
}

bool isPlainName(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

std::optional<std::string> OpTypeReader::read(std::string_view body) {
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                        XML_ParserFree);
    ReadState state;
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    bool parsed =
        XML_Parse(parser.get(), body.data(), static_cast<int>(body.size()), XML_TRUE) == XML_STATUS_OK;
    if (!parsed || !state.done || !isPlainName(state.opType)) {
        return std::nullopt;
    }
    return state.opType;
}
