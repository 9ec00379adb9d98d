#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

namespace kit {

// The settings of the build, read from a JSON file at start: server address, web hosts, the
// outside services' application ids, payment keys or key file paths. Looked up by dotted path
// ("server.baseUrl"). Never logged: a failure to load names the file, not its content.
class Settings {
  public:
    static Settings& shared();

    // Replaces the settings by the file's; false (and a log line) when it cannot be read.
    bool loadFile(const std::filesystem::path& path);
    // The bundled defaults (resources/settings.json).
    bool loadDefaults();
    void clear() { root_ = Value(); }

    const Value& value(std::string_view dottedPath) const;
    std::string text(std::string_view dottedPath, std::string_view fallback = "") const;
    void set(std::string_view dottedPath, Value value);

  private:
    Value root_;
};

}  // namespace kit
