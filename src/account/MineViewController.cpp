/*
 * Fills the profile tab with a header, a menu and a logout row, and sends each tap to a segue, a
 * popup, a list of persons or the logout. The header reads the stored user on each fill, the
 * counts come from the home record asked for at each appearance, and the voice row from a user
 * default. State changes end in a reload of the whole table, so the cell methods are where the
 * shown state is put together. Logging out ends the user's pending work first and then replaces
 * the window's root by the login screen.
 */
#include "account/MineViewController.h"

#include "account/ChangeVoiceView.h"
#include "account/MineBottomCell.h"
#include "account/MineBtnCell.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/Window.h"
#include "net/UrlInfomation.h"
#include "store/ZQFileCenter.h"
#include "ui/DialogWithOkView.h"
#include "ui/MineTableViewCell.h"
#include "ui/PassIdReceiver.h"
#include "ui/PersonBtnTableViewCell.h"
#include "ui/RegisteredScreen.h"
#include "ui/StoredUserEdits.h"
#include "ui/UserEndings.h"

namespace {

enum MineSection { headerSection, menuSection, bottomSection };
// The values index menuEntries, except personRow, which has no entry there and gets a cell of its
// own.
enum MenuRow { changeInfoRow, sportDiaryRow, myActivityRow, voiceRow, personRow };

// One more than menuEntries holds, for the fans and follows row at the end.
constexpr int menuRows = 5;
constexpr int tabDistanceDecimals = 2;
// The codes that the fans and follows cell reports for a press; openPersonList turns them into
// screens.
constexpr int fansListCode = 1;
constexpr int followsListCode = 2;

const kit::Color headerCream = kit::Color::rgba(254 / 255.0, 250 / 255.0, 240 / 255.0);

struct MenuEntry {
    const char* icon;
    const char* title;
    // Null for the row that opens the voice popup instead of another screen.
    const char* segue;
};

// Row 0 shows the nib's own icon and title.
constexpr MenuEntry menuEntries[] = {
    {MineBtnCell::nibIcon, MineBtnCell::nibTitle, "goChangeInfo"},
    {"sportLabel", "运动日记", "goSportJilu"},
    {"joinUsLabel", "我的活动", "goMyActivity"},
    {"joinUsLabel", "设置语音播报类型", nullptr},
};

}  // namespace

void MineViewController::loadView() {
    kit::ViewController::loadView();
    tableView = kit::SceneBuilder(*this, *view())
                    .add<kit::TableView>("tableView", kit::Screen::mainScreen().bounds());
}

void MineViewController::viewDidLoad() {
    // Push routing finds the tab through this registration and can then call skipToFansView.
    RegisteredScreen<MinePushRole>::shared().set(*this);
    voice = kit::UserDefaults::standardUserDefaults().stringForKey("voice").value_or("");
    // openPersonList takes the user id from this copy, while the header reads the store anew.
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    for (const char* nib : {MineTableViewCell::nibName, MineBtnCell::nibName, MineBottomCell::nibName,
                            PersonBtnTableViewCell::nibName}) {
        tableView->registerNib(nib, nib);
    }
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    // A name, signature or head the server took while the tab is shown redraws its header.
    StoredUserEdits::observe(*this, [](MineViewController& screen) { screen.tableView->reloadData(); });
}

void MineViewController::viewWillAppear(bool) {
    // Redraws at once with the record already held; the answer to the request below redraws again
    // with the new counts.
    tableView->reloadData();
    homeRecords_.request(*this,
                         [](MineViewController& screen, const std::shared_ptr<ZQAllInformationInfo>& record) {
                             screen.information = record;
                             screen.tableView->reloadData();
                         });
}

int MineViewController::numberOfRowsInSection(kit::TableView&, int section) {
    return section == menuSection ? menuRows : 1;
}

double MineViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    switch (indexPath.section) {
        case headerSection:
            // Only the header follows the screen: a layout scale of 2 makes it 946 high. The 40
            // and 200 below are the heights that MineBtnCell and MineBottomCell are laid out with.
            return kit::Screen::mainScreen().layoutScale() * 473;
        case menuSection:
            return 40;
        default:
            return 200;
    }
}

std::shared_ptr<kit::TableViewCell> MineViewController::cellForRowAtIndexPath(kit::TableView& table,
                                                                              kit::IndexPath indexPath) {
    switch (indexPath.section) {
        case headerSection:
            return headerCell(table);
        case menuSection:
            // The person row must branch off here, because menuCell would index past the end of
            // menuEntries with row 4.
            return indexPath.row == personRow ? fansAndFollowsCell(table) : menuCell(table, indexPath.row);
        default:
            return bottomCell(table);
    }
}

std::shared_ptr<kit::TableViewCell> MineViewController::headerCell(kit::TableView& table) {
    auto cell = std::dynamic_pointer_cast<MineTableViewCell>(
        table.dequeueReusableCellWithIdentifier(MineTableViewCell::nibName));
    if (cell) {
        // The header reads the store on every display, so edits show at once.
        auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
        cell->showProfile(stored.get(), information.get(), tabDistanceDecimals);
    }
    return cell;
}

std::shared_ptr<kit::TableViewCell> MineViewController::menuCell(kit::TableView& table, int row) {
    auto cell =
        std::dynamic_pointer_cast<MineBtnCell>(table.dequeueReusableCellWithIdentifier(MineBtnCell::nibName));
    if (!cell) {
        return cell;
    }
    // Every row sets all it shows, since a reload may hand a cell to another row.
    const MenuEntry& entry = menuEntries[row];
    cell->image->setImageNamed(entry.icon);
    cell->title->setText(entry.title);
    // Rows 0 and 2 are cream, the other menu rows white.
    cell->backgroundColor = row == changeInfoRow || row == myActivityRow ? headerCream : kit::Color::white();
    cell->detailsLab->hidden = row != voiceRow;
    if (row == voiceRow) {
        // The setting is kept as text and compared as a number: "1" shows "男声" and "0" shows "女声".
        cell->detailsLab->setText(kit::Value(voice).intValue() != 0 ? "男声" : "女声");
    }
    return cell;
}

std::shared_ptr<kit::TableViewCell> MineViewController::fansAndFollowsCell(kit::TableView& table) {
    auto cell = std::dynamic_pointer_cast<PersonBtnTableViewCell>(
        table.dequeueReusableCellWithIdentifier(PersonBtnTableViewCell::nibName));
    if (!cell) {
        return cell;
    }
    // Before the first home record arrives, or when it lacks a count, the label keeps the text it
    // has.
    if (information && !information->fanscount.isEmptyText()) {
        cell->fansCount->setText("粉丝：" + information->fanscount.text());
    }
    if (information && !information->followcount.isEmptyText()) {
        cell->followCount->setText("关注：" + information->followcount.text());
    }
    for (kit::Button* button : {cell->focusBtn, cell->friendBtn, cell->chatBtn}) {
        button->hidden = true;
    }
    cell->didPressPersonBtn(
        kit::weakly(this, [](MineViewController& screen, int code) { screen.openPersonList(code); }));
    return cell;
}

std::shared_ptr<kit::TableViewCell> MineViewController::bottomCell(kit::TableView& table) {
    auto cell = std::dynamic_pointer_cast<MineBottomCell>(
        table.dequeueReusableCellWithIdentifier(MineBottomCell::nibName));
    if (!cell) {
        return cell;
    }
    cell->btnQuite->cornerRadius = 5;
    cell->btnQuite->clipsToBounds = true;
    // The cell is filled again on each reload and may still have the target from the last time;
    // without this, one tap could ask for the logout more than once.
    cell->btnQuite->removeAllTargets();
    kit::SceneBuilder(*this, *cell)
        .wire(*cell->btnQuite, "confirmLogout", &MineViewController::confirmLogout);
    return cell;
}

void MineViewController::didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    // Row 4 is left out because it has no menu entry; its presses arrive through the callback set
    // in fansAndFollowsCell.
    if (indexPath.section != menuSection || indexPath.row >= personRow) {
        return;
    }
    if (const char* segue = menuEntries[indexPath.row].segue) {
        performSegueWithIdentifier(segue, this);
    } else {
        showVoicePopup();
    }
}

// Shared by the presses on the counts and by push routing. A code other than 1 or 2 opens nothing.
void MineViewController::openPersonList(int code) {
    const char* listId = code == fansListCode      ? "FansViewController"
                         : code == followsListCode ? "FocusViewController"
                                                   : nullptr;
    if (!listId) {
        return;
    }
    auto list = kit::Storyboard::main().instantiateViewControllerWithIdentifier(listId);
    // The list is reached only through the interface that takes an id; a screen without it is not
    // pushed.
    auto receiver = std::dynamic_pointer_cast<PassIdReceiver>(list);
    if (!receiver) {
        return;
    }
    // Given before the push, so the list already knows whose persons to show when it appears.
    receiver->setPassId(userInfo ? userInfo->userId.text() : "");
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(list, true);
    }
}

void MineViewController::skipToFansView() {
    openPersonList(fansListCode);
}

void MineViewController::showVoicePopup() {
    auto popup = ChangeVoiceView::defaultView();
    popup->setFrame(view()->frame());
    popup->setCenter(view()->center());
    view()->addSubview(popup);
    // The popup stores this callback, so the callback holds it weakly; a shared pointer would make
    // the popup keep itself alive.
    popup->didPressBtn(kit::weakly(
        this, [weakPopup = std::weak_ptr<ChangeVoiceView>(popup)](MineViewController& screen, int index) {
            // The choice is saved and the table redrawn before the popup goes away.
            screen.changeVoiceType(index);
            if (auto shown = weakPopup.lock()) {
                shown->removeFromSuperview();
            }
        }));
}

// Writes the index as decimal text to both the member and the user default, which viewDidLoad
// reads back under the same key. Index 1 becomes "1", and the reload then shows "男声" in the voice
// row.
void MineViewController::changeVoiceType(long index) {
    voice = std::to_string(index);
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setObject("voice", voice);
    defaults.synchronize();
    tableView->reloadData();
}

// Only asks; the session ends in quit, which the dialog calls back.
void MineViewController::confirmLogout() {
    DialogWithOkView::defaultView()->ask(
        view(), "确定退出", kit::weakly(this, [](MineViewController& screen) { screen.quit(); }));
}

void MineViewController::quit() {
    // Nothing sent, awaited or held for this user reaches the next one.
    UserEndings::atLogout();
    auto login = kit::Storyboard::main().instantiateViewControllerWithIdentifier("LoginViewController");
    auto navigation = kit::NavigationController::make(login);
    navigation->setNavigationBarHidden(true, false);
    // The login screen becomes the root and is not pushed, so there is no way back from it to the
    // tabs of the user who left.
    kit::Application::shared().keyWindow()->setRootViewController(navigation);
}
