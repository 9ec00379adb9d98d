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

    // What the events printed; an event that cannot be carried out fails the test.
    std::string run(const std::string& script);

    Device device;
    Phone phone;
};
