/*
 * Runs one editor for three profile texts, with a table of modes deciding which command is sent,
 * which field it fills and which member of the stored user it changes. The caller must set `name`
 * before the view loads, since viewDidLoad uses it as the title and to look up the mode. Typing
 * passes through shouldChangeTextInRange, saving through doSave and send, and the answer through
 * textSaveAnswered, which writes the store and closes the editor. The mode's opType also names the
 * write, so the gate and the observer follow saves of that one field.
 */
#include "account/MineChangingViewController.h"

#include <array>

#include "account/AccountWrites.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "ui/ClosingWriter.h"
#include "ui/PendingWriteGate.h"
#include "ui/StoredUserEdits.h"
#include "ui/ZQShowMessage.h"

namespace {

// One row per editable text. The pointer to member lets the same code read and write whichever
// text the mode stands for.
struct EditMode {
    const char* name;
    const char* opType;
    const char* field;
    kit::Value UserInfo::*stored;
};

// The connect id of each command and the name of its write (AccountWrites) are its opType.
constexpr std::array<EditMode, 3> editModes{{
    {MineChangingViewController::nicknameMode, "updateUserName", "userName", &UserInfo::userName},
    {MineChangingViewController::signatureMode, "updateSgin", "sign", &UserInfo::sign},
    {MineChangingViewController::realNameMode, "updateRealName", "realName", &UserInfo::realName},
}};

// Returns a pointer into the constexpr table, or null without a match. The table lives as long as
// the program, so the callbacks below may keep the pointer after the call that found it has
// returned.
template <class Matches>
const EditMode* findMode(Matches matches) {
    for (const EditMode& mode : editModes) {
        if (matches(mode)) {
            return &mode;
        }
    }
    return nullptr;
}

const EditMode* modeNamed(const std::string& name) {
    return findMode([&](const EditMode& mode) { return name == mode.name; });
}

// Stores the text the server took, in that field only, even when the user left the editor meanwhile;
// a success closes the editor that sent it.
void textSaveAnswered(const EditMode& mode, const std::string& text, const ZQError& error,
                      const std::shared_ptr<MineRt>& record, MineChangingViewController& editor) {
    // A transport error and a reply without a record both end in the weak network message. The
    // record is read only after this check, as it may be null.
    if (error.code != 0 || !record) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
        return;
    }
    if (ReplyCode::ofSilentScreen(record->rt) != 0) {
        return;
    }
    ZQShowMessage::showMessage("修改成功");
    UserInfo edited;
    // Sets one member of an otherwise empty record: with the signature mode only `sign` is filled,
    // so the merge has nothing else to carry over.
    edited.*mode.stored = text;
    StoredUserEdits::store(edited, mode.opType);
    ClosingWriter::close(editor);
}

// The field of that mode as stored now.
std::string storedText(const EditMode& mode) {
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    return stored ? ((*stored).*mode.stored).text() : "";
}

}  // namespace

void MineChangingViewController::loadView() {
    using kit::Rect;
    kit::ViewController::loadView();
    // Drawn for the 375-point-wide phone: across, every control stands within the screen.
    const kit::Screen& screen = kit::Screen::mainScreen();
    using Screen = MineChangingViewController;
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", screen.across(Rect::make(0, 20, 60, 44)), UserTexts::back,
                 "doBack:", &Screen::doBack);
    labTitle = scene.label("labTitle", screen.across(Rect::make(80, 20, 215, 44)));
    textField = scene.add<kit::TextView>("textField", screen.across(Rect::make(20, 80, 335, 100)));
    btnOK = scene.button("btnOK", screen.across(Rect::make(20, 200, 335, 44)), "保存",
                         "doSave:", &Screen::doSave);
}

void MineChangingViewController::viewDidLoad() {
    btnOK->cornerRadius = 5.0;
    btnOK->clipsToBounds = true;
    labTitle->setText(name);
    textField->returnKeyType = kit::TextInput::ReturnKeyType::Done;
    textField->delegate = weakAs<kit::TextViewDelegate>();
    const EditMode* mode = modeNamed(name);
    // With a name that matches no mode the editor opens empty, without gate or observer, and
    // doSave then sends nothing, because send makes the same lookup.
    if (!mode) {
        return;
    }
    textField->setText(storedText(*mode));
    // While a save of this field is in flight, from this editor or one left before, the editor
    // takes neither edits nor saves, and shows the text the server took once it did.
    const std::string written = mode->opType;
    PendingWriteGate::bind(*btnOK, written);
    PendingWriteGate::bind(*textField, written);
    StoredUserEdits::observe(
        *this, [mode](MineChangingViewController& editor) { editor.textField->setText(storedText(*mode)); },
        written);
}

void MineChangingViewController::doBack() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

bool MineChangingViewController::shouldChangeTextInRange(kit::TextView& textView, kit::Range range,
                                                         const std::string& replacementText) {
    // The return key acts as Done: it closes the keyboard, and the refusal keeps the line break
    // out of the text.
    if (replacementText == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    // Only real names are limited while typing; the other two texts meet their limit in doSave.
    if (name != realNameMode) {
        return true;
    }
    // The change is not in the view yet, so the resulting text is built first. Range and lengths
    // count UTF-16 units, in which a character outside the basic plane takes two.
    std::string wouldBe = kit::Utf16::replace(textView.text(), range, replacementText);
    // With six units in the field, one more makes 7, below 8, and the view inserts it itself. With
    // seven, one more makes 8: the text is set here, the keyboard closes, and returning false
    // stops the view from inserting the character a second time.
    if (kit::Utf16::length(wouldBe) < longestRealName) {
        return true;
    }
    // The last allowed character closes the keyboard; a longer paste is cut.
    textView.setText(kit::Utf16::prefix(wouldBe, longestRealName));
    textView.resignFirstResponder();
    return false;
}

void MineChangingViewController::doSave() {
    const std::string& text = textField->text();
    // Twenty units pass and twenty-one are refused before anything is sent. An empty text passes
    // too.
    if (kit::Utf16::length(text) > longestText) {
        ZQShowMessage::showMessage("字符过长");
        return;
    }
    send(name, text);
}

// This method and the two after it fix the mode themselves, whatever `name` says, and do not go
// through the length check of doSave.
void MineChangingViewController::updateUserName(const std::string& text) {
    send(nicknameMode, text);
}

void MineChangingViewController::updateSgin(const std::string& text) {
    send(signatureMode, text);
}

void MineChangingViewController::updateRealName(const std::string& text) {
    send(realNameMode, text);
}

void MineChangingViewController::send(const std::string& modeName, const std::string& text) {
    const EditMode* mode = modeNamed(modeName);
    if (!mode) {
        return;
    }
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command(mode->opType);
    command.field("userId", stored ? stored->userId : kit::Value()).field(mode->field, text);
    infoConnect = ZQUrlRequest<MineRt>::initWithRequestBody(command.text(), std::nullopt, mode->opType, false,
                                                            ReplyContext::writeBy(*this, mode->opType));
    // The text is captured by value, so what reaches the store is what was sent, even if the field
    // shows something else by the time the answer comes.
    infoConnect->requestResult(*this, [mode, text](MineChangingViewController& editor, const ZQError& error,
                                                   const auto&, const std::shared_ptr<MineRt>& record) {
        textSaveAnswered(*mode, text, error, record, editor);
    });
}
