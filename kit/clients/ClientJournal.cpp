/*
 * Collects the calls of the outside clients in one shared list and formats the fields of their
 * lines.
 */
#include "kit/clients/ClientJournal.h"

namespace kit {

ClientJournal& ClientJournal::shared() {
    static ClientJournal journal;
    return journal;
}

void ClientJournal::record(std::string line, std::vector<std::string> pictures) {
    calls_.push_back({std::move(line), std::move(pictures)});
}

std::string ClientJournal::quotedField(const std::string& name, const std::string& value) {
    std::string out = name + "=\"";
    for (char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // A line break becomes a space, so a call stays on one line; `a"b` is written as `a\"b`.
        out += c == '\n' ? ' ' : c;
    }
    return out + "\"";
}

std::string ClientJournal::signatureField(const std::string& name, const std::string& signature) {
    if (signature.empty()) {
        return name + "=<none>";
    }
    return name + "=<signature, " + std::to_string(signature.size()) + " characters>";
}

}  // namespace kit
