/*
 * Gets the opType by having XmlCommandReader parse the body, then filters it through a character
 * check.
 */
#include "OpTypeReader.h"

#include <algorithm>
#include <cctype>

#include "sim/commands/XmlCommandReader.h"

namespace {

bool isPlainName(const std::string& text) {
    // Taking unsigned char matters: isalnum is undefined for negative values, which UTF-8 bytes
    // can be as plain char.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

std::optional<std::string> OpTypeReader::read(std::string_view body) {
    std::optional<XmlCommandReader::Command> command = XmlCommandReader::read(body);
    if (!command || !isPlainName(command->opType)) {
        return std::nullopt;
    }
    return command->opType;
}
