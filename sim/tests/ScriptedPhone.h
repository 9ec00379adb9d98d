#pragma once

#include <string>

#include "Phone.h"
#include "tests/support/Device.h"

// A phone on the test's fake server, driven by appsim's event scripts.
class ScriptedPhone {
  protected:
    // The runner's login from the launch, as a person types it.
    static constexpr const char* loginScript =
        "launch\n"
        "tap btnTabLogin\n"
        "type tfUserPhone 13800138000\n"
        "type tfUserPassword runner123\n"
        "tap loginBtn\n"
        "wait 1\n";

    // From the circles tab: one's own circle, its home and its post space.
    static constexpr const char* toPostList =
        "tab 0\n"
        "wait 1\n"
        "row tableView 0 1\n"
        "wait 1\n"
        "row mineTableView 0\n"
        "wait 1\n"
        "row tableView 3\n"
        "wait 1\n";

    // Whether what `screen` printed holds that line whole.
    static bool shows(const std::string& shown, const std::string& line) {
        return shown.find(line + "\n") != std::string::npos;
    }
    // What the events printed; an event that cannot be carried out fails the test.
    std::string run(const std::string& script);
    // The canned replies of devserver, the first page where a command has several.
    void answerAsTheCannedServer();
    // The file of devserver's pages at that path (`/vt/photo1.jpg`), served at the same path.
    void serveCannedPage(const std::string& path);

    Device device;
    Phone phone;
};
