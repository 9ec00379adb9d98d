// appsim: runs the application as a person uses the phone, one device event a line, on a
// manual clock that only moves on `wait`.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "EventScript.h"
#include "Phone.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "kit/foundation/Settings.h"

namespace {

// A field left empty selects a default later: standard input for the script, the default settings,
// a scratch folder for the home.
struct Options {
    std::optional<std::filesystem::path> home;
    std::optional<std::filesystem::path> settings;
    std::optional<std::filesystem::path> script;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    // Arguments are taken in pairs: with `--home a --script b`, i is 1 and then 3 at the top of
    // the loop. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        // Checked before the name is looked at, so an unknown option standing last is reported as
        // lacking a value.
        if (i + 1 >= argc) {
            std::cerr << "appsim: " << name << " needs a value\n";
            return std::nullopt;
        }
        std::filesystem::path value = argv[++i];
        if (name == "--home") {
            options.home = value;
        } else if (name == "--settings") {
            options.settings = value;
        } else if (name == "--script") {
            options.script = value;
        } else {
            std::cerr << "appsim: unknown option " << name << "\n";
            return std::nullopt;
        }
    }
    return options;
}

bool loadSettings(const Options& options) {
    kit::Settings& settings = kit::Settings::shared();
    return options.settings ? settings.loadFile(*options.settings) : settings.loadDefaults();
}

std::size_t runScript(const Options& options) {
    Phone phone;
    EventScript script(phone, std::cout);
    if (!options.script) {
        return script.run(std::cin);
    }
    std::ifstream file(*options.script);
    if (!file) {
        std::cout << "error: cannot read " << options.script->string() << "\n";
        // Counts as one failed event, so main exits with EXIT_FAILURE and not with the 2 of a bad
        // command line.
        return 1;
    }
    return script.run(file);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: appsim [--home DIR] [--settings FILE] [--script FILE]\n";
        return 2;
    }
    if (!loadSettings(*options)) {
        return 2;
    }
    // A home of our own making is a scratch phone, gone at the end.
    std::optional<kit::ScratchFolder> scratchHome;
    if (!options->home) {
        scratchHome.emplace("appsim");
    }
    // Set before runScript builds the Phone, which is destroyed on return while scratchHome still
    // stands.
    kit::Sandbox::setHome(scratchHome ? scratchHome->path() : *options->home);
    std::size_t failures = runScript(*options);
    // The count itself is no exit status: a POSIX parent sees only the low eight bits, so 256
    // failures would read as success.
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
