#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "kit/ui/Image.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The literals of an argument, leaving out those a condition compares with.
void addLiterals(const std::string& argument, std::set<std::string>& names) {
    static const std::regex compared(R"((==|!=)\s*"[^"]*")");
    static const std::regex literal("\"([^\"\\\\]*)\"");
    const std::string text = std::regex_replace(argument, compared, "");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        names.insert((*it)[1].str());
    }
}

// The picture names written in the application's sources: the literal arguments of the calls
// that load a bundled picture (both sides of a choice included), the picture of a row's image
// view, and the constants named as pictures.
std::set<std::string> pictureNamesInSources(const fs::path& sources) {
    static const std::regex loading(
        R"((?:Image::named|setImageNamed|setBackgroundImageNamed)\(([^;]*?)\)[;,)])");
    static const std::regex rowImage(R"(\bimage\("[^"]*",[^;]*?,([^;]*)\);)");
    static const std::regex constant(R"(\b[A-Za-z]*(?:Image|Icon|Placeholder|Picture)\s*=\s*("[^"]*"))");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        const std::string text = readFile(entry.path());
        for (const std::regex* pattern : {&loading, &rowImage, &constant}) {
            for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it) {
                addLiterals((*it)[1].str(), names);
            }
        }
    }
    return names;
}

TEST(PictureNamesTest, EveryPictureTheScreensNameIsBundled) {
    const std::set<std::string> names = pictureNamesInSources(SourceTree::root() / "src");
    // The scan itself must see the pictures it is known to use.
    for (const char* known :
         {"ADD", "BigLoad", "TopicSupport", "TopicHasSupport", "male", "female", "Lineissue"}) {
        EXPECT_TRUE(names.count(known)) << known;
    }
    for (const std::string& name : names) {
        EXPECT_NE(kit::Image::named(name), nullptr) << name;
    }
}

}  // namespace
