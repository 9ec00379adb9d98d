#pragma once

#include <string>

#include "kit/ui/TableView.h"
#include "tests/support/PushedScreenFixture.h"

// User "12" looks at other people: readers of rows and commands on top of the pushed screens.
class PersonPageFixture : public PushedScreenFixture {
  protected:
    template <class Control = kit::Label>
    static Control* inRow(kit::TableView& table, int section, int row, const std::string& name) {
        auto cell = table.cellForRowAtIndexPath(kit::IndexPath::forRow(row, section));
        return cell ? dynamic_cast<Control*>(cell->findByIdentifier(name)) : nullptr;
    }

    ReceivedCommand awaitCommand(const std::string& opType, std::size_t count = 1) {
        EXPECT_TRUE(server().waitForCommands(opType, count)) << opType;
        auto commands = server().commands(opType);
        return commands.empty() ? ReceivedCommand{} : commands.back();
    }
};
