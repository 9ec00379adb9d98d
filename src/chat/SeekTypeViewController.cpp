/*
 * Shows a two-row menu and acts on the tapped row. The first row pushes the search screen
 * directly. The second asks for address book access, reads the contacts back on the main loop,
 * turns them into a getPhoneBook command and performs a segue with that text as its sender.
 * prepareForSegue then unpacks the sender and hands the command to the destination, so the
 * controller itself stores no command.
 */
#include "chat/SeekTypeViewController.h"

#include <any>

#include "chat/AddressBookViewController.h"
#include "chat/LookForViewController.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"
#include "ui/GuildInteractionCell.h"

namespace {

constexpr const char* bookSegue = "seekTypePushBook";
// These are positions in itemsArray, so reordering the titles means changing both constants. A
// title added at row 2 would show but do nothing when tapped.
constexpr int searchRow = 0;
constexpr int addressBookRow = 1;

}  // namespace

void SeekTypeViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect screen = kit::Screen::mainScreen().bounds();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &SeekTypeViewController::doBackBtn);
    // The back button ends at 20 + 44 = 64, where the table starts; taking 64 off the height keeps
    // the table's bottom on the screen's edge.
    tableView =
        scene.add<kit::TableView>("tableView", kit::Rect::make(0, 64, screen.width(), screen.height() - 64));
}

void SeekTypeViewController::viewDidLoad() {
    // The identifier must match the one cellForRowAtIndexPath dequeues. Nib, data source and
    // delegate are all set before reloadData asks for rows.
    tableView->registerNib(GuildInteractionCell::nib(), "GuildInteractionCell");
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    tableView->reloadData();
}

void SeekTypeViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

int SeekTypeViewController::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(itemsArray.size());
}

double SeekTypeViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) {
    return 40;
}

double SeekTypeViewController::heightForHeaderInSection(kit::TableView&, int) {
    return 20;
}

std::shared_ptr<kit::TableViewCell> SeekTypeViewController::cellForRowAtIndexPath(kit::TableView& table,
                                                                                  kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("GuildInteractionCell");
    // A null cell and a cell of another class both fail this cast, and the cell is then returned
    // unfilled.
    if (auto* menuCell = dynamic_cast<GuildInteractionCell*>(cell.get())) {
        menuCell->titleLab->setText(itemsArray.at(static_cast<std::size_t>(indexPath.row)));
        menuCell->remindImg->hidden = true;
    }
    return cell;
}

void SeekTypeViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == searchRow) {
        openSearch();
    } else if (indexPath.row == addressBookRow) {
        readAddressBook();
    }
}

void SeekTypeViewController::openSearch() {
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<LookForViewController>(), true);
    }
}

// The answer comes on the address book's thread; the contacts are read back on the main loop.
void SeekTypeViewController::readAddressBook() {
    auto answered = kit::weakly(this, [](SeekTypeViewController& menu) { menu.addressBookAnswered(); });
    // The granted flag is ignored: what allPeople returns afterwards decides whether there is a
    // command.
    kit::AddressBook::shared().requestAccess(
        [answered](bool /*granted*/) { kit::RunLoop::main().post(answered); });
}

void SeekTypeViewController::addressBookAnswered() {
    std::optional<std::string> command = phoneBookCommand(kit::AddressBook::shared().allPeople());
    // The segue runs even without a command; an empty any then tells prepareForSegue there is
    // nothing to pass.
    performSegueWithIdentifier(bookSegue, command ? std::any(*command) : std::any());
}

// An empty list still yields a command, just without items. Each number becomes its own item: a
// contact with two numbers gives two items of the same name, and one with no numbers is left out.
std::optional<std::string> SeekTypeViewController::phoneBookCommand(
    const std::optional<std::vector<kit::AddressBookContact>>& contacts) {
    if (!contacts) {
        return std::nullopt;
    }
    std::vector<XmlCommand::Item> items;
    for (const kit::AddressBookContact& contact : *contacts) {
        // Family name first and no separator, as Chinese names are written: 王, an empty middle
        // name and 伟 give 王伟.
        const std::string name = contact.lastName + contact.middleName + contact.firstName;
        for (const std::string& phone : contact.phoneNumbers) {
            items.push_back({{"name", name}, {"phone", phone}});
        }
    }
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // Without stored user info the userId field gets a default Value, so a null user is not
    // dereferenced.
    return XmlCommand("getPhoneBook")
        .itemList("phoneBook", items)
        .field("userId", user ? user->userId : kit::Value())
        .text();
}

void SeekTypeViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != bookSegue) {
        return;
    }
    auto book = std::dynamic_pointer_cast<AddressBookViewController>(segue.destination());
    // The pointer form of any_cast returns null rather than throwing. It matches std::string
    // exactly, so sending a const char* instead would silently leave the request unset.
    const auto* command = std::any_cast<std::string>(&segue.sender());
    if (book && command) {
        book->setPassRequest(*command);
    }
}
