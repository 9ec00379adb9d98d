/*
 * Feeds event scripts to the simulated phone and returns what they print, so that tests can assert
 * on the text. Every script runs in a fresh EventScript on the same phone, so a later run
 * continues from the state an earlier one left. The reading helpers cut single lines out of that
 * text. The serving helpers register replies and pages on the device's fake server, which must
 * happen before a script triggers the requests they answer.
 */
#include "ScriptedPhone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EventScript.h"
#include "kit/foundation/Settings.h"
#include "tests/support/SourceTree.h"

std::string ScriptedPhone::run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    // A mismatch fails the test without ending it, so the caller still receives the output.
    EXPECT_EQ(EventScript(phone, out).run(in), 0u) << out.str();
    return out.str();
}

std::string ScriptedPhone::refusalOf(const std::string& event) {
    std::istringstream in(event + "\n");
    std::ostringstream out;
    EXPECT_EQ(EventScript(phone, out).run(in), 1u) << out.str();
    const std::string shown = out.str();
    const std::string error = "error: line 1: ";
    const std::size_t at = shown.find(error);
    // With no such error, the whole output comes back, so the caller's comparison shows what
    // happened instead.
    if (at == std::string::npos) {
        return shown;
    }
    const std::size_t start = at + error.size();
    return shown.substr(start, shown.find('\n', start) - start);
}

void ScriptedPhone::serveTheCirclesTab(const std::string& ownCircle, const std::string& foundCircle) {
    FakeServer& server = device.server();
    server.reply("phoneLogin",
                 FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
    server.reply("getTopicBanner", FakeReply::xml("<rs></rs>"));
    server.reply("getAllRedPoint", FakeReply::xml("<rs></rs>"));
    server.reply("getSocTypeList", FakeReply::xml("<rs><socType></socType></rs>"));
    server.reply("findMySocs", FakeReply::xml("<rs><soc><item>" + ownCircle + "</item></soc></rs>"));
    server.reply("findSocsBySocNameOrSocId",
                 FakeReply::xml("<rs><soc><item>" + foundCircle + "</item></soc></rs>"));
}

void ScriptedPhone::signAsTheBundledMerchant() {
    // Loaded into a separate object so that just these keys are copied and other shared settings
    // keep their values.
    kit::Settings bundled;
    ASSERT_TRUE(bundled.loadDefaults());
    for (const char* key :
         {"alipay.partner", "alipay.sellerId", "alipay.privateKey", "alipay.notifyHost", "alipay.showUrl"}) {
        kit::Settings::shared().set(key, bundled.value(key));
    }
}

std::string ScriptedPhone::bar() {
    const std::string shown = run("screen\n");
    // The leading newline ties the match to the start of a line. With newlines at 10 and 30, the
    // result is the 19 characters from 11.
    const std::size_t at = shown.find("\ninputText ");
    return at == std::string::npos ? "<no bar>" : shown.substr(at + 1, shown.find('\n', at + 1) - at - 1);
}

std::vector<std::string> ScriptedPhone::barAcrossSends(int sends) {
    std::vector<std::string> bars{bar()};
    for (int sent = 0; sent < sends; ++sent) {
        run("tap senderButton\nwait 1\n");
        bars.push_back(bar());
    }
    return bars;
}

std::string ScriptedPhone::lineOf(const std::string& shown, const std::string& control) {
    // Starts at the last printed screen, so a control shown on an earlier one is not matched.
    const std::size_t screen = shown.rfind("screen ");
    const std::size_t at = shown.find(control, screen == std::string::npos ? 0 : screen);
    return at == std::string::npos ? "" : shown.substr(at, shown.find('\n', at) - at);
}

namespace {

std::filesystem::path simFolder() {
    return SourceTree::root() / "sim";
}

}  // namespace

void ScriptedPhone::serveCannedPage(const std::string& path) {
    // The leading slash is dropped because joining an absolute path would discard the folder
    // before it.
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
            // The marker is 10 characters long. The search resumes at the inserted address, so the
            // loop ends provided the address does not itself contain the marker.
            text.replace(at, 10, device.server().baseUrl());
        }
        // A folder's own name is the command, since the stem of its file would be "1".
        device.server().reply(entry.is_directory() ? entry.path().filename().string() : file.stem().string(),
                              FakeReply::xml(text));
    }
}
