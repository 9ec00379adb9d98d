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

void ScriptedPhone::answerAsTheCannedServer() {
    const char* source = std::getenv("VANTU_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(source) / "sim/replies")) {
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
