#include "ScriptedPhone.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EventScript.h"

std::string ScriptedPhone::run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(EventScript(phone, out).run(in), 0u) << out.str();
    return out.str();
}
