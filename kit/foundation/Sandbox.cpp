/*
 * Resolves the sandbox's folders from two process-wide paths, the home and the resources. The home
 * is settled on first use unless setHome came earlier, and the folders below it are created
 * whenever they are asked for.
 */
#include "kit/foundation/Sandbox.h"

#include <cstdlib>
#include <random>
#include <string>

namespace kit {

namespace {
std::filesystem::path& homeFolder() {
    static std::filesystem::path home;
    return home;
}
std::filesystem::path& resourcesFolder() {
    static std::filesystem::path resources = VANTU_RESOURCE_DIR;
    return resources;
}
// Returns the path even when the folder could not be created, so a failure first shows when the
// caller uses it.
std::filesystem::path ensured(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}
}  // namespace

void Sandbox::setHome(const std::filesystem::path& home) {
    homeFolder() = ensured(home);
}

std::filesystem::path Sandbox::home() {
    // An empty path means no home is set yet; the folder made here is kept for later calls.
    if (homeFolder().empty()) {
        homeFolder() = makeFreshFolder("vantu-home");
    }
    return homeFolder();
}

std::filesystem::path Sandbox::documentsPath() {
    return ensured(home() / "Documents");
}
std::filesystem::path Sandbox::preferencesPath() {
    return ensured(home() / "Library" / "Preferences");
}

void Sandbox::setResourcesPath(const std::filesystem::path& path) {
    resourcesFolder() = path;
}
std::filesystem::path Sandbox::resourcesPath() {
    return resourcesFolder();
}

std::filesystem::path Sandbox::makeFreshFolder(const std::string& prefix) {
    std::random_device entropy;
    std::mt19937_64 generator(entropy());
    while (true) {
        auto candidate =
            std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(generator()));
        std::error_code error;
        // True means the folder was newly made. A name already taken gives false, and another
        // number is tried.
        if (std::filesystem::create_directories(candidate, error)) {
            return candidate;
        }
    }
}

}  // namespace kit
