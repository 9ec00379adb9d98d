/*
 * Shows the stored user as an editable list and keeps that store in step with the server. Row
 * texts are read from the store whenever a cell is filled, so refresh replies, text edits and new
 * heads are written there first and the table is then reloaded. viewDidLoad has to run before the
 * first appearance, because it creates the loading view that the requests cover. A new head goes
 * through a chain: action sheet, picker, upright JPEG in headData, upload of the bytes, a command
 * naming the uploaded file, and at last the store.
 */
#include "account/MineChangeInfoViewController.h"

#include <array>

#include "account/AccountResult.h"
#include "account/AccountWrites.h"
#include "account/MineChangingViewController.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/ReplyCode.h"
#include "net/ReplyContext.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"
#include "ui/DVOAllPhtotViewController.h"
#include "ui/MineChangeInfoCell.h"
#include "ui/MineTableViewCell.h"
#include "ui/PendingWriteGate.h"
#include "ui/StoredUserEdits.h"
#include "ui/UploadedFileNames.h"

namespace {

enum EditSection { editHeaderSection, editRowSection };
// These values index editRows, so both must keep the same order.
enum Row { nameRow, signRow, realNameRow, headRow, passwordRow };

constexpr const char* userInfoId = "getUserInfoById";
// The head row keeps cells of its own: they carry the button that changes the head.
constexpr const char* headRowId = "MineChangeInfoHeadRow";
constexpr const char* headButtonName = "headBtn";
constexpr int editingDistanceDecimals = 3;
// These indexes follow the order of the titles that chooseHead gives the sheet.
constexpr int cameraButton = 0;
constexpr int libraryButton = 1;

const kit::Color creamColor = kit::Color::rgba(254 / 255.0, 250 / 255.0, 240 / 255.0);

struct EditRow {
    const char* title;
    // The member of UserInfo the row shows, or null for a row with the fixed text in body.
    kit::Value UserInfo::*stored;
    const char* body;
    // Both a marker and a key: null means the text editor does not open for this row, and any
    // other value must equal one of MineChangingViewController's mode constants, by which the
    // editor finds its field.
    const char* editMode;
};

constexpr std::array<EditRow, 5> editRows{{
    {"昵称", &UserInfo::userName, nullptr, "修改昵称"},
    {"个性签名", &UserInfo::sign, nullptr, "修改个性签名"},
    {"真实姓名", &UserInfo::realName, nullptr, "修改真实姓名"},
    {"修改头像", nullptr, "更改", nullptr},
    {"修改密码", nullptr, "", nullptr},
}};

}  // namespace

void MineChangeInfoViewController::loadView() {
    kit::ViewController::loadView();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBack:", &MineChangeInfoViewController::doBack);
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    tableView =
        scene.add<kit::TableView>("tableView", kit::Rect::make(0, 64, bounds.width(), bounds.height() - 64));
}

void MineChangeInfoViewController::viewDidLoad() {
    tableView->registerNib(MineTableViewCell::nibName, MineTableViewCell::nibName);
    tableView->registerNib(MineChangeInfoCell::nibName, MineChangeInfoCell::nibName);
    // The same nib under a second reuse id: a head cell with its button is then not handed to a
    // text row, where the button would cover the row and swallow its taps.
    tableView->registerNib(MineChangeInfoCell::nibName, headRowId);
    tableView->dataSource = weakAs<kit::TableViewDataSource>();
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // getUserInfoById and both head requests dereference showLoad, so it must exist before
    // viewWillAppear runs.
    showLoad = ZQShowMessage::initView(view(), 0);
    showLoad->setLoadState(true);
    tableView->reloadData();
    // A text or a head saved after the user came back from its editor shows at once.
    StoredUserEdits::observe(*this,
                             [](MineChangeInfoViewController& screen) { screen.tableView->reloadData(); });
}

void MineChangeInfoViewController::viewWillAppear(bool) {
    // Two independent requests: the user record goes to the store, the home record stays in
    // `information` for the header. Either may answer first, and each reloads the table by itself.
    getUserInfoById();
    homeRecords_.request(
        *this, [](MineChangeInfoViewController& screen, const std::shared_ptr<ZQAllInformationInfo>& record) {
            screen.information = record;
            screen.tableView->reloadData();
        });
}

void MineChangeInfoViewController::doBack() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void MineChangeInfoViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != "goChanging") {
        return;
    }
    // The pointer form of any_cast gives null instead of throwing when the sender is not a
    // std::string; the editor then keeps the name it has.
    const auto* mode = std::any_cast<std::string>(&segue.sender());
    auto* editor = dynamic_cast<MineChangingViewController*>(segue.destination().get());
    if (mode && editor) {
        editor->name = *mode;
    }
}

void MineChangeInfoViewController::getUserInfoById() {
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command(userInfoId);
    command.field("userId", stored ? stored->userId : kit::Value());
    // The old refresh is cancelled before refreshedUserId_ changes, since its reply would
    // otherwise be checked against the id of the new one.
    if (infoConnect) {
        infoConnect->cancelConnect();
    }
    // Kept as text for the comparison in NetWorkFinished; it is empty when no user is stored.
    refreshedUserId_ = stored ? stored->userId.text() : "";
    infoConnect = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weakAs<UseUrlConnectDelegate>(), userInfoId,
        ReplyContext::of(*this).covering(showLoad->loading()));
    infoConnect->connect();
}

// Stores the refreshed record only if it passes two checks: a zero reply code and the user id the
// request was sent for. With refreshedUserId_ "12", a reply about user "7" is logged and dropped,
// and the rows go on showing the stored texts.
void MineChangeInfoViewController::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    if (connectId != userInfoId) {
        return;
    }
    // A fresh record, so a reply without rt is not read with the last reply's code.
    userInfo2 = std::make_shared<UserInfo>();
    ZQObjectReflectToCategory::getObjectData(*userInfo2, result);
    // Another user's record is never stored as this one's.
    const bool aboutSentUser = userInfo2->userId.text() == refreshedUserId_;
    if (ReplyCode::ofSilentScreen(userInfo2->rt) != 0) {
        return;
    }
    if (!aboutSentUser) {
        kit::Log::line("getUserInfoById answered for user " + userInfo2->userId.text() + ": not stored");
        return;
    }
    ZQFileCenter::sharedFileCenter().saveUserInfo(*userInfo2);
    tableView->reloadData();
}

void MineChangeInfoViewController::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    // Only a message: the store is untouched, so the list keeps showing the last saved record.
    if (connectId == userInfoId) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
    }
}

int MineChangeInfoViewController::numberOfRowsInSection(kit::TableView&, int section) {
    // The row count comes from the table itself, so an entry added to editRows appears without a
    // change here; Row must grow with it.
    return section == editHeaderSection ? 1 : static_cast<int>(editRows.size());
}

double MineChangeInfoViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    if (indexPath.section == editHeaderSection) {
        // The header grows with the screen: at a layout scale of 2 it is 946 high, while the rows
        // below stay at 40.
        return kit::Screen::mainScreen().layoutScale() * 473;
    }
    return 40;
}

std::shared_ptr<kit::TableViewCell> MineChangeInfoViewController::cellForRowAtIndexPath(
    kit::TableView& table, kit::IndexPath indexPath) {
    // Texts come from the store at the moment the cell is filled.
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    if (indexPath.section == editHeaderSection) {
        auto header = std::dynamic_pointer_cast<MineTableViewCell>(
            table.dequeueReusableCellWithIdentifier(MineTableViewCell::nibName));
        if (header) {
            header->showProfile(stored.get(), information.get(), editingDistanceDecimals);
        }
        return header;
    }
    auto cell = std::dynamic_pointer_cast<MineChangeInfoCell>(table.dequeueReusableCellWithIdentifier(
        indexPath.row == headRow ? headRowId : MineChangeInfoCell::nibName));
    if (!cell) {
        return cell;
    }
    const EditRow& row = editRows.at(static_cast<std::size_t>(indexPath.row));
    cell->title->setText(row.title);
    // Three cases: a row with a member shows that member of the stored user, or an empty text when
    // no user is stored; a row without one shows its body. Row 1 thus shows the signature and row
    // 3 shows "更改". The null bodies of the first three rows are not read, because those rows have
    // a member.
    cell->body->setText(row.stored ? (stored ? ((*stored).*row.stored).text() : "") : row.body);
    // Odd rows are cream, so rows 1 and 3 stand out from 0, 2 and 4.
    cell->backgroundColor = indexPath.row % 2 == 1 ? creamColor : kit::Color::white();
    if (indexPath.row == headRow) {
        giveHeadButton(*cell);
    }
    return cell;
}

// Adds the button once per cell. A reused head cell comes back with the button it got before, and
// without the lookup by identifier each reload could stack another one on top.
void MineChangeInfoViewController::giveHeadButton(MineChangeInfoCell& cell) {
    if (cell.findByIdentifier(headButtonName)) {
        return;
    }
    // Over the whole row, so a finger on the row touches it: as wide as the table, which spans the
    // screen's view, whatever width the row was drawn at.
    const kit::Rect row = kit::Rect::make(0, 0, view()->bounds().width(), cell.bounds().height());
    kit::Button* button =
        kit::SceneBuilder(*this, *cell.contentView())
            .button(headButtonName, row, "", "chooseHead:", &MineChangeInfoViewController::chooseHead);
    // Two head uploads never cross: the phone would keep the older picture the server replaced.
    PendingWriteGate::bind(*button, AccountWrites::head);
}

void MineChangeInfoViewController::chooseHead() {
    // clickedButtonAtIndex takes 0 for the camera title and 1 for the album title, so changing
    // their order here means changing cameraButton and libraryButton as well.
    kit::ActionSheet::make("选区照片", weakAs<kit::ActionSheetDelegate>(), UserTexts::cancel, "",
                           {UserTexts::takePhoto, UserTexts::pickFromAlbum})
        ->showInView();
}

void MineChangeInfoViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    if (indexPath.section != editRowSection) {
        return;
    }
    table.deselectRowAtIndexPath(indexPath, true);
    const EditRow& row = editRows.at(static_cast<std::size_t>(indexPath.row));
    // The head row is answered by its button, which covers it.
    if (row.editMode) {
        // prepareForSegue casts the sender to std::string exactly, so the mode is passed as one
        // and not as the table's const char*.
        performSegueWithIdentifier("goChanging", std::string(row.editMode));
    } else if (indexPath.row == passwordRow) {
        performSegueWithIdentifier("goChangePassword");
    }
}

// An index other than these two opens nothing.
void MineChangeInfoViewController::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (buttonIndex == cameraButton) {
        openCamera();
    } else if (buttonIndex == libraryButton) {
        openLibary();
    }
}

void MineChangeInfoViewController::openCamera() {
    openPicker(kit::ImagePickerController::SourceType::Camera);
}

void MineChangeInfoViewController::openLibary() {
    openPicker(kit::ImagePickerController::SourceType::PhotoLibrary);
}

void MineChangeInfoViewController::openPicker(kit::ImagePickerController::SourceType source) {
    // On a device without the asked source, such as one with no camera, the tap ends here and no
    // picker is shown.
    if (!kit::ImagePickerController::isSourceTypeAvailable(source)) {
        return;
    }
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->sourceType = source;
    // didFinishPickingMediaWithInfo reads editedImage, so the picker has to offer its editing
    // step.
    picker->allowsEditing = true;
    picker->delegate = weakAs<kit::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

// The completion holds a shared pointer to the picker, which keeps it alive until the dismissal
// ends, and only then drops the delegate. shared_from_this needs a picker already owned by a
// shared_ptr, as openPicker makes it.
void MineChangeInfoViewController::closePicker(kit::ImagePickerController& picker) {
    auto held = std::static_pointer_cast<kit::ImagePickerController>(picker.shared_from_this());
    picker.dismissViewController(true, [held] { held->delegate.reset(); });
}

void MineChangeInfoViewController::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
    closePicker(picker);
}

void MineChangeInfoViewController::didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                                 const kit::PickedMedia& media) {
    // Closed before the picture is looked at, so the picker also goes away when there is nothing
    // usable to upload.
    closePicker(picker);
    // The codec writes pixels as stored, so a sideways camera picture is turned upright first.
    auto upright = DVOAllPhtotViewController::fixOrientation(media.editedImage);
    if (!upright) {
        kit::Log::line("the picker gave no edited picture");
        return;
    }
    // The encoded bytes stay in the member, where urlPostImge reads them; it takes no argument and
    // must therefore run after this line.
    headData = kit::JpegCodec::encode(*upright, headQuality);
    urlPostImge();
}

// First of two steps: it sends the bytes and receives the file name, which nameUploadedHead then
// attaches to the user. Both requests are writes named AccountWrites::head, the same name that
// gates the head button in giveHeadButton.
void MineChangeInfoViewController::urlPostImge() {
    showLoad->loadImage()->setImageNamed("dialog_bg2");
    // The upload takes a list of images as byte strings; the head is a list of one, which is why
    // the reply is checked for one name below.
    auto upload = UrlPostImg::initWithImageData(
        {std::string(headData.begin(), headData.end())},
        ReplyContext::writeBy(*this, AccountWrites::head).covering(showLoad->loading()));
    upload->urlPostChangeImg(
        kit::weakly(this, [](MineChangeInfoViewController& screen,
                             const std::optional<std::string>& fileNames, const ZQError& error) {
            // A failed upload showed its own toast; an accepted one naming no file says "上传失败".
            const auto names = error.code == 0 ? UploadedFileNames::toSend(1, fileNames) : std::nullopt;
            if (names) {
                screen.nameUploadedHead(*names);
            }
        }));
}

// Second step of the head upload. It ties the uploaded file to the stored user's id, and the name
// kept afterwards is the one in the answer, not the one sent.
void MineChangeInfoViewController::nameUploadedHead(const std::string& fileName) {
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command("updateUserHead");
    command.field("userId", stored ? stored->userId : kit::Value()).field("fileName", fileName);
    UrlPostImgePath::initWithPostUrl(
        command.text(), ReplyContext::writeBy(*this, AccountWrites::head).covering(showLoad->loading()))
        ->urlPostImagePathToServer(
            kit::weakly(this, [](MineChangeInfoViewController& screen,
                                 const std::optional<std::string>& named, const ZQError& error) {
                if (error.code != 0) {
                    return;
                }
                // An answer naming no picture leaves the stored one.
                if (!named || named->empty()) {
                    ZQShowMessage::showMessage(UserTexts::uploadFailed);
                    return;
                }
                screen.headNamed(*named);
            }));
}

void MineChangeInfoViewController::headNamed(const std::string& fileName) {
    // Keeps the copy loaded in viewDidLoad in step; it is null when no user was stored then.
    if (userInfo) {
        userInfo->userHead = fileName;
    }
    // Only the head goes to the store: the copy read at load would undo the texts edited since.
    UserInfo head;
    head.userHead = fileName;
    // No reload follows, because the observer set in viewDidLoad redraws the table when an edit is
    // stored.
    StoredUserEdits::store(head, AccountWrites::head);
    ZQShowMessage::showMessage("上传成功");
}
