#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/services/AddressBook.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "net/ToastHook.h"
#include "store/ZQFileCenter.h"
#include "tests/support/PhoneFixture.h"
#include "tests/support/PlaceholderViewController.h"
#include "ui/ZQShowMessage.h"

// A launched phone of user 12 whose root is the circles hub in a navigation stack; the friend
// screens are pushed on it, and the hub opens person pages for them.
class MessagesFixture : public PhoneFixture {
  public:
    static std::string item(const std::string& elements) { return "<item>" + elements + "</item>"; }

  protected:
    static constexpr const char* userId = "12";

    void SetUp() override {
        device.launch();
        previousToast_ = ToastHook::install({});
        ZQShowMessage::installAsToastHook();
        kit::AddressBook::shared().resetDevice();
        UserInfo user;
        user.userId = userId;
        user.userName = "跑者";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        // The person page stands in as a recorder of what it is handed.
        kit::Storyboard::main().registerScreen("PersonInfoViewController", [] {
            return std::make_shared<PlaceholderViewController>("PersonInfoViewController");
        });
        hub = std::make_shared<Hub>();
        navigation = kit::NavigationController::make(hub);
        window().setRootViewController(navigation);
    }

    void TearDown() override {
        // A command in flight holds what it calls back until it is answered: let every one end.
        server().stop();
        device.settle();
        ToastHook::install(previousToast_);
    }

    template <class Screen>
    Screen& push(std::shared_ptr<Screen> screen) {
        navigation->pushViewController(screen, false);
        return *screen;
    }
    template <class Screen>
    std::shared_ptr<Screen> fromStoryboard(const std::string& id) {
        return std::dynamic_pointer_cast<Screen>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier(id));
    }

    std::size_t sent(const std::string& opType) { return server().commands(opType).size(); }
    ReceivedCommand lastCommand(const std::string& opType) {
        auto commands = server().commands(opType);
        return commands.empty() ? ReceivedCommand{} : commands.back();
    }

    // A control of one row of a table.
    template <class Control = kit::Label>
    static Control* inRow(kit::TableView& table, int row, const std::string& name, int section = 0) {
        auto cell = table.cellForRowAtIndexPath(kit::IndexPath::forRow(row, section));
        return cell ? dynamic_cast<Control*>(cell->findByIdentifier(name)) : nullptr;
    }
    static std::string rowName(kit::TableView& table, int row, int section = 0) {
        auto* label = inRow(table, row, "nameLabel", section);
        return label ? label->text() : "<no row>";
    }
    // The names the table shows, section by section.
    static std::vector<std::vector<std::string>> shownNames(kit::TableView& table) {
        std::vector<std::vector<std::string>> sections;
        for (int section = 0; section < table.numberOfSections(); ++section) {
            sections.emplace_back();
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
                sections.back().push_back(rowName(table, row, section));
            }
        }
        return sections;
    }

    // The person page opened by the hub or a screen's own segue; nullptr when it is not on top.
    PlaceholderViewController* personPage() const {
        auto* top = dynamic_cast<PlaceholderViewController*>(device.topScreen());
        return top && top->className() == "PersonInfoViewController" ? top : nullptr;
    }
    // The user id of the record the person page was handed.
    std::string personPageUserId() const {
        auto* page = personPage();
        return page ? page->property("passInfo")["userId"].text() : "<no person page>";
    }

    // Waits until the person's home record was asked for and its reply has been handled.
    bool awaitPersonRecord(const std::string& personId) {
        bool asked = waitFor([&] {
            auto commands = server().commands("getAllInformationById");
            return std::any_of(commands.begin(), commands.end(), [&](const ReceivedCommand& command) {
                return command.field("friendId") == personId;
            });
        });
        settle();
        return asked;
    }

    // The circles hub as the person page's opener: it hands the record on, as the real hub does.
    class Hub : public PlaceholderViewController {
      public:
        Hub() : PlaceholderViewController("GuildInteractionViewController") {}
        void prepareForSegue(kit::StoryboardSegue& segue) override {
            auto page = std::dynamic_pointer_cast<PersonInfoReceiver>(segue.destination());
            const auto* info = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
            if (page && info) {
                page->setPassInfo(*info);
            }
        }
    };

    std::shared_ptr<Hub> hub;
    std::shared_ptr<kit::NavigationController> navigation;

  private:
    ToastHook::Presenter previousToast_;
};
