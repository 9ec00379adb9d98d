#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "circles/GuildPersonListViewController.h"
#include "kit/ui/Storyboard.h"
#include "records/ZQGuildInfo.h"
#include "tests/support/PushedScreenFixture.h"
#include "ui/ZQMemberTableViewCell.h"

// User "12" opens the member or join-request list of circle "7" from a screen standing in for
// the circle home.
class MemberListFixture : public PushedScreenFixture {
  protected:
    static std::shared_ptr<ZQGuildInfo> circle(const char* owner) {
        auto info = std::make_shared<ZQGuildInfo>();
        info->socId = "7";
        info->regUserId = owner;
        return info;
    }

    // The screen of that storyboard id, handed the circle and pushed as the circle home does.
    template <class Screen>
    Screen& open(const char* storyboardId, std::shared_ptr<ZQGuildInfo> info) {
        auto screen = std::dynamic_pointer_cast<Screen>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier(storyboardId));
        EXPECT_NE(screen, nullptr) << storyboardId;
        screen->setPassInfo(std::move(info));
        navigation->pushViewController(screen, true);
        return *screen;
    }

    // A list reply of people under `soc`, each given as (userId, userName, extra elements).
    static std::string people(const std::vector<std::pair<std::string, std::string>>& persons) {
        std::string items;
        for (const auto& [id, extra] : persons) {
            items += "<item><userId>" + id + "</userId><userName>n" + id + "</userName>" + extra + "</item>";
        }
        return "<rs><soc>" + items + "</soc></rs>";
    }

    // Waits for the list command and for its reply to be shown (the loading overlay gone).
    ReceivedCommand awaitList(GuildPersonListViewController& screen, const std::string& opType,
                              std::size_t count = 1) {
        EXPECT_TRUE(device.server().waitForCommands(opType, count)) << opType;
        EXPECT_TRUE(device.waitFor([&] { return screen.showLoad && screen.showLoad->loadImage()->hidden; }));
        return device.server().commands(opType).back();
    }

    static ZQMemberTableViewCell* row(GuildPersonListViewController& screen, int index) {
        return dynamic_cast<ZQMemberTableViewCell*>(
            screen.tableView->cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)).get());
    }
    static std::vector<std::string> shownNames(GuildPersonListViewController& screen) {
        std::vector<std::string> names;
        for (int i = 0; i < screen.tableView->numberOfRowsInSection(0); ++i) {
            names.push_back(row(screen, i)->userName->text());
        }
        return names;
    }
    static bool noContentShown(GuildPersonListViewController& screen) {
        return !screen.showLoad->noContentImage()->hidden;
    }
};
