#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/services/AddressBook.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"

// The find-friends menu: search by name, or the friends found among the device's contacts,
// whose numbers it gathers into the command the address-book screen sends.
class SeekTypeViewController : public kit::ViewController,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate {
  public:
    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doBackBtn();

    // The command that uploads every phone number of the contacts; nullopt when the address
    // book gives no list at all.
    static std::optional<std::string> phoneBookCommand(
        const std::optional<std::vector<kit::AddressBookContact>>& contacts);

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForHeaderInSection(kit::TableView& table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    std::vector<std::string> itemsArray{"搜索好友", "添加通讯录好友"};
    kit::TableView* tableView = nullptr;

  private:
    void openSearch();
    void readAddressBook();
    void addressBookAnswered();
};
