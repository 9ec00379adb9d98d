#pragma once

#include <string>

#include "tests/support/PushedScreenFixture.h"

// User "12" looks at other people: readers of rows and commands on top of the pushed screens.
class PersonPageFixture : public PushedScreenFixture {
  protected:
    ReceivedCommand awaitCommand(const std::string& opType, std::size_t count = 1) {
        EXPECT_TRUE(server().waitForCommands(opType, count)) << opType;
        auto commands = server().commands(opType);
        return commands.empty() ? ReceivedCommand{} : commands.back();
    }
};
