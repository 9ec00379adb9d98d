#pragma once

#include <string>
#include <vector>

#include "Phone.h"
#include "tests/support/Device.h"

// A phone on the test's fake server, driven by appsim's event scripts.
class ScriptedPhone {
  public:
    // The participant's fields, typed by hand on the sign-up form.
    static constexpr const char* signUpFieldsScript =
        "row tableView 2\ntype text 13800138000\ntap btn\nwait 1\n"
        "row tableView 3\ntype text 张晨\ntap btn\nwait 1\n"
        "row tableView 4\ntype text 330102199001011234\ntap btn\nwait 1\n"
        "row tableView 6\ntype text 张晓\ntap btn\nwait 1\n"
        "row tableView 7\ntype text 13900139000\ntap btn\nwait 1\n";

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
    // From that control's name to the end of its line, in the last screen `screen` printed; empty
    // when it is not there.
    static std::string lineOf(const std::string& shown, const std::string& control);
    // What the events printed; an event that cannot be carried out fails the test.
    std::string run(const std::string& script);
    // Why the phone refused that one event ("okBtn is disabled"); the test fails when it was
    // carried out.
    std::string refusalOf(const std::string& event);
    // The input bar's line as `screen` prints it now.
    std::string bar();
    // The same now and after each of `sends` taps of send: the drafts a bar gives back one after
    // another.
    std::vector<std::string> barAcrossSends(int sends);
    // The runner 晨跑者 (1001) logs in to a circles tab with no banner, whose own circle and whose
    // circle found by any search are these (`<socId>` and the rest of one item).
    void serveTheCirclesTab(const std::string& ownCircle, const std::string& foundCircle);
    // The merchant of the bundled settings, so that orders are signed.
    static void signAsTheBundledMerchant();
    // The canned replies of devserver, the first page where a command has several.
    void answerAsTheCannedServer();
    // The file of devserver's pages at that path (`/vt/photo1.jpg`), served at the same path.
    void serveCannedPage(const std::string& path);

    Device device;
    Phone phone;
};
