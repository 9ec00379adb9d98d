#pragma once

#include <filesystem>

namespace kit {

// The application's sandbox: a home folder holding Documents and Library/Preferences, and the
// read-only bundle of resources. Tests give every case a fresh home.
class Sandbox {
  public:
    static void setHome(const std::filesystem::path& home);
    static std::filesystem::path home();
    static std::filesystem::path documentsPath();
    static std::filesystem::path preferencesPath();

    static void setResourcesPath(const std::filesystem::path& path);
    static std::filesystem::path resourcesPath();
    static std::filesystem::path resource(const std::filesystem::path& name) {
        return resourcesPath() / name;
    }

    // A new empty folder under the system's temporary folder.
    static std::filesystem::path makeFreshFolder(const std::string& prefix);
};

}  // namespace kit
