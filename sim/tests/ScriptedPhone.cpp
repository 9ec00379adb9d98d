#include "ScriptedPhone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EventScript.h"

std::string ScriptedPhone::run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(EventScript(phone, out).run(in), 0u) << out.str();
    return out.str();
}

namespace {

std::filesystem::path simFolder() {
    const char* source = std::getenv("VANTU_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "VANTU_SOURCE_DIR names the source tree";
    return std::filesystem::path(source ? source : ".") / "sim";
}

}  // namespace

void ScriptedPhone::serveCannedPage(const std::string& path) {
    std::ifstream file(simFolder() / "pages" / path.substr(1), std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::ostringstream body;
    body << file.rdbuf();
    device.server().page(path, body.str());
}

void ScriptedPhone::answerAsTheCannedServer() {
    for (const auto& entry : std::filesystem::directory_iterator(simFolder() / "replies")) {
        const std::filesystem::path file = entry.is_directory() ? entry.path() / "1.xml" : entry.path();
        if (file.extension() != ".xml" || !std::filesystem::exists(file)) {
            continue;
        }
        std::ostringstream body;
        body << std::ifstream(file).rdbuf();
        std::string text = body.str();
        for (std::size_t at = text.find("{{server}}"); at != std::string::npos;
             at = text.find("{{server}}", at)) {
            text.replace(at, 10, device.server().baseUrl());
        }
        device.server().reply(entry.is_directory() ? entry.path().filename().string() : file.stem().string(),
                              FakeReply::xml(text));
    }
}
