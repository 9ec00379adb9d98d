/*
 * Keeps one Value tree parsed from JSON and walks it one path part at a time. Loading replaces the
 * whole tree, while set() changes a single entry in it.
 */
#include "kit/foundation/Settings.h"

#include <fstream>
#include <sstream>

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"

namespace kit {

namespace {
// "server.baseUrl" gives "server" and "baseUrl". An empty path gives one empty part, so the result
// is never empty and set() can rely on parts.back().
std::vector<std::string> splitPath(std::string_view dottedPath) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= dottedPath.size()) {
        std::size_t dot = dottedPath.find('.', start);
        if (dot == std::string_view::npos) {
            dot = dottedPath.size();
        }
        parts.emplace_back(dottedPath.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}
}  // namespace

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

bool Settings::loadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        Log::line("settings: cannot open " + path.string());
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    Value parsed = Value::parseJson(content.str());
    // Checked before root_ is touched, so a failed load leaves the earlier settings in place.
    if (!parsed.isDictionary()) {
        Log::line("settings: " + path.string() + " is not a JSON object");
        return false;
    }
    root_ = std::move(parsed);
    return true;
}

bool Settings::loadDefaults() {
    return loadFile(Sandbox::resource("settings.json"));
}

// The reference may point into root_, so do not keep it across a set(), a load or a clear().
const Value& Settings::value(std::string_view dottedPath) const {
    const Value* current = &root_;
    for (const auto& part : splitPath(dottedPath)) {
        current = &(*current)[part];
    }
    return *current;
}

std::string Settings::text(std::string_view dottedPath, std::string_view fallback) const {
    const Value& found = value(dottedPath);
    return found.isNil() ? std::string(fallback) : found.text();
}

void Settings::set(std::string_view dottedPath, Value newValue) {
    auto parts = splitPath(dottedPath);
    Value* current = &root_;
    // Walks to the parent of the last part, adding levels that are missing. For "server.baseUrl"
    // it runs once, for "server", and "baseUrl" is then set there.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto& dictionary = current->mutableDictionary();
        current = &dictionary[parts[i]];
    }
    current->set(parts.back(), std::move(newValue));
}

}  // namespace kit
