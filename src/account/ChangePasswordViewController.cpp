#include "account/ChangePasswordViewController.h"

#include "account/AccountWrites.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "net/MyMD5.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"
#include "ui/ClosingWriter.h"
#include "ui/PendingWriteGate.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr const char* updatePasswordId = "updateUserPassword";

// A refused or failed change is told wherever the user is now.
void tellRefusal(std::int64_t code) {
    if (code == 1) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
    } else if (code == 2) {
        ZQShowMessage::showMessage("原密码不正确");
    } else if (code == 3) {
        ZQShowMessage::showMessage("新密码与原密码相同");
    }
}

}  // namespace

void ChangePasswordViewController::loadView() {
    using kit::Rect;
    kit::ViewController::loadView();
    // Drawn for the 375-point-wide phone: across, every control stands within the screen.
    const kit::Screen& screen = kit::Screen::mainScreen();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", screen.across(Rect::make(10, 20, 60, 44)), UserTexts::back,
                 "doBack:", &ChangePasswordViewController::doBack);
    saveBtn = scene.button("saveBtn", screen.across(Rect::make(305, 20, 60, 44)), "保存",
                           "save:", &ChangePasswordViewController::save);
    oldPass = scene.field("oldPass", screen.across(Rect::make(20, 90, 335, 44)), "原密码");
    pass = scene.field("pass", screen.across(Rect::make(20, 140, 335, 44)), "新密码");
    rePass = scene.field("rePass", screen.across(Rect::make(20, 190, 335, 44)), "确认新密码");
}

void ChangePasswordViewController::viewDidLoad() {
    for (kit::TextField* field : {oldPass, pass, rePass}) {
        field->secureTextEntry = true;
        field->keyboardType = kit::TextInput::KeyboardType::ASCIICapable;
        field->delegate = weakAs<kit::TextFieldDelegate>();
        // A change in flight was checked against these texts: they stay as sent until its answer.
        PendingWriteGate::bind(*field, AccountWrites::password);
    }
    // One change at a time: a second would be checked against the password the first replaces.
    PendingWriteGate::bind(*saveBtn, AccountWrites::password);
}

void ChangePasswordViewController::doBack() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

bool ChangePasswordViewController::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                                 const std::string& replacementString) {
    // Registration sets no length limit, so the old password is never cut.
    if (&field == oldPass) {
        return true;
    }
    std::string wouldBe = kit::Utf16::replace(field.text(), range, replacementString);
    if (kit::Utf16::length(wouldBe) < longestPassword) {
        return true;
    }
    // The last allowed character closes the keyboard; a longer paste is cut.
    field.setText(kit::Utf16::prefix(wouldBe, longestPassword));
    field.resignFirstResponder();
    return false;
}

void ChangePasswordViewController::save() {
    std::size_t length = kit::Utf16::length(pass->text());
    if (length < shortestPassword || length > longestPassword) {
        ZQShowMessage::showMessage("请输入6到16位的密码");
        return;
    }
    if (pass->text() != rePass->text()) {
        ZQShowMessage::showMessage("两次密码输入不一致");
        return;
    }
    updateUserPassword(oldPass->text(), pass->text());
}

void ChangePasswordViewController::updateUserPassword(const std::string& oldPassword,
                                                      const std::string& newPassword) {
    std::shared_ptr<UserInfo> user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command("updateUserPassword");
    command.field("userId", user ? user->userId : kit::Value())
        .field("password", MyMD5::md5(oldPassword))
        .field("password2", MyMD5::md5(newPassword));
    // The answer outlives the screen: a password changed after the user left is still reported.
    infoConnect =
        ZQUrlRequest<MineRt>::initWithRequestBody(command.text(), std::nullopt, updatePasswordId, false,
                                                  ReplyContext::writeBy(*this, AccountWrites::password));
    infoConnect->requestResult(
        *this, [](ChangePasswordViewController& screen, const ZQError& error, const auto&,
                  const std::shared_ptr<MineRt>& record) { passwordChangeAnswered(error, record, screen); });
}

void ChangePasswordViewController::passwordChangeAnswered(const ZQError& error,
                                                          const std::shared_ptr<MineRt>& record,
                                                          ChangePasswordViewController& screen) {
    if (error.code != 0 || !record) {
        ZQShowMessage::showMessage(UserTexts::networkWeak);
        return;
    }
    const std::int64_t code = ReplyCode::of(record->rt);
    if (code != 0) {
        tellRefusal(code);
        return;
    }
    ZQShowMessage::showMessage("密码修改成功");
    ClosingWriter::close(screen);
}
