/*
 * Registers an account by phone number, password and SMS code through two separate exchanges: one
 * asks for the code, the other sends the registration. Each has its own connection, byte buffer,
 * parser slot and gathered text, and the callbacks tell the two apart by comparing pointers with
 * those members. A finished connection posts its bytes as a notification, the observer set in
 * viewDidLoad passes them to parseReply, and parser events gather the text until the document
 * ends. A non-null connection marks a reply as awaited, a non-null slot a parse as running.
 * Controls and countdown exist only after loadView.
 */
#include "account/RegisterViewController.h"

#include "account/AccountResult.h"
#include "account/AccountWrites.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Utf16.h"
#include "net/MyMD5.h"
#include "net/ReplyCode.h"
#include "net/XmlCommand.h"
#include "ui/DialogView.h"
#include "ui/PendingWriteGate.h"

namespace {

constexpr const char* registerNotification = "getRegister";
constexpr const char* codeNotification = "getRegisterCode";
constexpr std::string_view allowedCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.";
// The lengths here are compared with UTF-16 lengths, not with the byte counts of the UTF-8
// strings.
constexpr std::size_t phoneLength = 11;
constexpr std::size_t shortestPassword = 6;
constexpr std::size_t codeLength = 6;
constexpr std::size_t longestPassword = 16;

}  // namespace

RegisterViewController::~RegisterViewController() {
    // Either pointer is null when no request of its kind is outstanding, hence the check.
    for (const auto& connection : {registerConnect, codeConnect}) {
        if (connection) {
            connection->cancel();
        }
    }
}

void RegisterViewController::loadView() {
    using kit::Rect;
    using Screen = RegisterViewController;
    kit::ViewController::loadView();
    // Drawn for the 375 × 667 phone and fitted to this one, as the login screen is.
    const kit::Screen& screen = kit::Screen::mainScreen();
    kit::SceneBuilder scene(*this, *view());
    ImgVBG = scene.add<kit::ImageView>("ImgVBG", view()->bounds());
    scene.button("btnBack", screen.fitted(Rect::make(10, 20, 60, 44)), "", "btnBack:", &Screen::btnBack);
    phoneText = scene.field("phoneText", screen.fitted(Rect::make(40, 150, 295, 40)));
    passwordText = scene.field("passwordText", screen.fitted(Rect::make(40, 200, 295, 40)));
    passwordText->secureTextEntry = true;
    codeText = scene.field("codeText", screen.fitted(Rect::make(40, 250, 180, 40)));
    codeBtn = scene.button("codeBtn", screen.fitted(Rect::make(230, 250, 105, 40)), "获取验证码",
                           "doCodeBtn:", &Screen::doCodeBtn);
    // Has the same frame as codeBtn, so the seconds appear in the button's place during the wait.
    timeLabel = scene.label("timeLabel", screen.fitted(Rect::make(230, 250, 105, 40)));
    timeLabel->hidden = true;
    // Must follow timeLabel and codeBtn: the countdown keeps a reference to the label, and its end
    // callback touches the button. Capturing this is enough because the countdown is a member and
    // invalidates its timer when destroyed.
    countdown.emplace(*timeLabel, [this] { giveBackCodeButton(); });
    registerBtn = scene.button("registerBtn", screen.fitted(Rect::make(40, 320, 295, 44)), "注册",
                               "doRegisterBtn:", &Screen::doRegisterBtn);
}

void RegisterViewController::viewDidLoad() {
    view()->backgroundColor = kit::Color::rgba(1, 0, 0);
    phoneText->keyboardType = kit::TextInput::KeyboardType::NumberPad;
    codeText->keyboardType = kit::TextInput::KeyboardType::NumberPad;
    passwordText->keyboardType = kit::TextInput::KeyboardType::ASCIICapable;
    for (kit::TextField* field : {phoneText, passwordText, codeText}) {
        field->delegate = weakAs<kit::TextFieldDelegate>();
    }
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(
        shared_from_this(), codeNotification,
        kit::weakly(this, [](RegisterViewController& screen, const kit::Notification& notification) {
            screen.getRegisterCodeResult(notification);
        }));
    center.addObserver(
        shared_from_this(), registerNotification,
        kit::weakly(this, [](RegisterViewController& screen, const kit::Notification& notification) {
            screen.getAccountResult(notification);
        }));
    ImgVBG->userInteractionEnabled = true;
    ImgVBG->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapBackView", kit::weakly(this, [](RegisterViewController& screen, kit::TapGestureRecognizer&) {
            screen.tapBackView();
        })));
    // One registration at a time, from this screen or the login screen.
    PendingWriteGate::bind(*registerBtn, AccountWrites::registration);
}

void RegisterViewController::btnBack() {
    // A registration in flight goes on: the account exists once the server took it, and its
    // answer is still read.
    if (codeConnect) {
        // Only the code request is dropped; with the pointer reset, a late notification for it is
        // ignored by parseReply.
        codeConnect->cancel();
        codeConnect.reset();
    }
    // Besides ending the wait, this invalidates the repeating timer, which would otherwise tick on
    // for as long as the screen lives.
    countdown->stop();
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void RegisterViewController::tapBackView() {
    for (kit::TextField* field : {phoneText, passwordText, codeText}) {
        field->resignFirstResponder();
    }
}

// Typing.

bool RegisterViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool RegisterViewController::isIncludeSpecialCharact(const std::string& text) {
    // An empty string passes, so deletions are let through without an alert. The search goes byte
    // by byte, so a character outside ASCII is refused at its first byte.
    if (text.find_first_not_of(allowedCharacters) == std::string::npos) {
        return true;
    }
    kit::AlertView::make("错误", "密码只能包含字母和数字,请重新设置密码。", {}, "好的")->show();
    return false;
}

bool RegisterViewController::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                           const std::string& replacementString) {
    // A newline is not among the allowed characters, so it has to pass before that check or it
    // would bring up the alert.
    if (replacementString == "\n") {
        return true;
    }
    if (!isIncludeSpecialCharact(replacementString)) {
        return false;
    }
    // The field is recognised by its address; a field that is none of the three gets 0, which
    // means no limit.
    std::size_t limit = &field == phoneText      ? phoneLength
                        : &field == passwordText ? longestPassword
                        : &field == codeText     ? codeLength
                                                 : 0;
    if (limit == 0) {
        return true;
    }
    // The limit applies to the text as it would be after the edit, so replacing a selection counts
    // only the net growth. With "1234" in codeText, pasting "5678" at the end would give 8 units,
    // and the field is set to "123456".
    std::string wouldBe = kit::Utf16::replace(field.text(), range, replacementString);
    if (kit::Utf16::length(wouldBe) <= limit) {
        return true;
    }
    // A long paste is cut to the limit, not refused.
    field.setText(kit::Utf16::prefix(wouldBe, limit));
    // The field already holds the cut text; answering true would let the edit be applied on top of
    // it.
    return false;
}

// Code and countdown.

void RegisterViewController::doCodeBtn() {
    phoneText->resignFirstResponder();
    // The run is remembered so that the reply can end this wait and no other. Starting does not
    // call the end callback, so the button stays as it is until the lines below disable it.
    codeRun_ = countdown->start();
    requestRegisterCode();
    codeBtn->alpha = 0.5;
    codeBtn->enabled = false;
}

// Reached through the countdown, when it runs out or is stopped, and directly after a failed or
// unreadable code reply. It may run twice for one request, which changes nothing.
void RegisterViewController::giveBackCodeButton() {
    codeBtn->alpha = 1.0;
    codeBtn->enabled = true;
}

// Submit.

void RegisterViewController::doRegisterBtn() {
    // Comes before the checks, so even a refused form ends the wait and a new code can be asked
    // for at once.
    countdown->stop();
    // Typing caps the phone at 11, so "fewer than 11" lets exactly 11 through; the password needs
    // 6 to 16 units and the code exactly 6. A form that fails is not sent, and nothing is shown.
    if (kit::Utf16::length(phoneText->text()) < phoneLength ||
        kit::Utf16::length(passwordText->text()) < shortestPassword ||
        kit::Utf16::length(codeText->text()) != codeLength) {
        return;
    }
    // The button follows the registration's write (PendingWriteGate).
    requestRegister();
}

void RegisterViewController::requestRegisterCode() {
    if (codeConnect) {
        // A repeated request replaces the one in flight, so only the latest reply is awaited.
        codeConnect->cancel();
    }
    // Part of a cancelled reply may be left here and would otherwise run into the new one.
    codeData.clear();
    codeConnect =
        XmlPostConnection::start(XmlCommand("getRegistNote").field("userPhone", phoneText->text()).text(),
                                 weakAs<XmlPostConnectionDelegate>(), ReplyContext::of(*this));
}

void RegisterViewController::requestRegister() {
    registerData.clear();
    // The password is sent as its MD5 digest, so the length check in doRegisterBtn has to look at
    // the typed text. The write is tagged with the same AccountWrites::registration that
    // registerBtn is bound to in viewDidLoad; with another tag the button would not follow it.
    registerConnect = XmlPostConnection::start(XmlCommand("phoneResist")
                                                   .field("userPassword", MyMD5::md5(passwordText->text()))
                                                   .field("userPhone", phoneText->text())
                                                   .field("verCode", codeText->text())
                                                   .text(),
                                               weakAs<XmlPostConnectionDelegate>(),
                                               ReplyContext::writeBy(*this, AccountWrites::registration));
}

// Connections.

void RegisterViewController::didReceiveData(XmlPostConnection& connection, std::string_view bytes) {
    // Bytes arrive in pieces and are appended. A connection that was replaced or reset matches
    // neither pointer, so its late bytes are dropped.
    if (&connection == registerConnect.get()) {
        registerData.append(bytes);
    } else if (&connection == codeConnect.get()) {
        codeData.append(bytes);
    }
}

void RegisterViewController::connectionDidFinishLoading(XmlPostConnection& connection) {
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    if (&connection == registerConnect.get()) {
        // The connection stays set here, because parseReply takes it as the sign that this screen
        // awaits the reply.
        center.postNotificationName(registerNotification, registerData);
    } else if (&connection == codeConnect.get()) {
        center.postNotificationName(codeNotification, codeData);
    }
}

void RegisterViewController::didFailWithError(XmlPostConnection& connection) {
    if (&connection == registerConnect.get()) {
        // Clearing the pointer means that no reply is awaited any more, and the partial bytes go
        // with it.
        registerConnect.reset();
        registerData.clear();
    } else if (&connection == codeConnect.get()) {
        codeConnect.reset();
        codeData.clear();
        // The label counts on to its end; only the button comes back.
        giveBackCodeButton();
    }
}

// Replies.

void RegisterViewController::getRegisterCodeResult(const kit::Notification& notification) {
    parseReply(codePaser, codeData, codeConnect, notification.object);
}

void RegisterViewController::getAccountResult(const kit::Notification& notification) {
    parseReply(registerParser, registerData, registerConnect, notification.object);
}

void RegisterViewController::parseReply(std::shared_ptr<XmlEventParser>& slot, std::string& data,
                                        std::shared_ptr<XmlPostConnection>& connection,
                                        const kit::Value& bytes) {
    // Every registration screen hears the notification: only the one awaiting that reply reads it,
    // so a screen opened while another's registration was in flight shows nothing of it.
    if (!connection) {
        return;
    }
    // A filled slot means a parse of this kind is still running; the new bytes are then not
    // parsed, yet buffer and connection are dropped all the same.
    if (!slot) {
        // Held here too: the end of the document drops the slot while the parser runs.
        auto parser = std::make_shared<XmlEventParser>(bytes.text(), this);
        // Set before gatheredText and parse, since both tell the parser's kind by comparing it
        // with the slots; a registration parser not yet stored would be taken for the code's.
        slot = parser;
        // A reply without its own code is not read with the previous reply's.
        gatheredText(*parser).clear();
        registerCodeSeen = false;
        parser->parse();
    }
    // Runs after the parse, whether it succeeded or failed, and leaves the exchange ready for its
    // next request.
    data.clear();
    connection.reset();
}

std::string& RegisterViewController::gatheredText(const XmlEventParser& parser) {
    // Whatever is not the current registration parser counts as the code's, so registerParser must
    // stay set while its text is being gathered.
    return &parser == registerParser.get() ? r_registerStr : c_codeStr;
}

void RegisterViewController::didStartElement(XmlEventParser& parser, std::string_view name) {
    if (name == "rt") {
        // Drops text from elements before the code: <r><m>ok</m><rt>0</rt></r> leaves "0", not
        // "ok0".
        gatheredText(parser).clear();
        registerCodeSeen = registerCodeSeen || &parser == registerParser.get();
    }
}

void RegisterViewController::foundCharacters(XmlEventParser& parser, std::string_view text) {
    // Appended because a parser may deliver one element's text in several pieces.
    gatheredText(parser).append(text);
}

void RegisterViewController::didEndElement(XmlEventParser& parser, std::string_view) {
    if (&parser == codePaser.get()) {
        // The first closing element of a code reply ends the wait, whatever the reply says; for
        // later ones the countdown no longer runs and the call does nothing.
        countdown->stop(codeRun_);
    }
}

void RegisterViewController::parserDidEndDocument(XmlEventParser& parser) {
    if (&parser == registerParser.get()) {
        // The slot is emptied before the result is handled, which needs only the gathered string.
        // Without an rt element an empty value is passed on, so stray text is not read as a code.
        registerParser.reset();
        registerReplied(ReplyCode::of(registerCodeSeen ? kit::Value(r_registerStr) : kit::Value()));
    } else if (&parser == codePaser.get()) {
        codePaser.reset();
    }
}

// Only a success takes the success look; a refusal is told as the login screen tells it.
void RegisterViewController::registerReplied(std::int64_t rt) {
    if (rt == 0) {
        registerBtn->setBackgroundImageNamed("RegisterOk");
        return;
    }
    // A code without a refusal text shows nothing and leaves the button's look unchanged.
    if (auto refusal = AccountResult::refusalText(rt)) {
        DialogView::defaultView()->tell(view(), AccountResult::failureTitle, *refusal);
    }
}

void RegisterViewController::parseErrorOccurred(XmlEventParser& parser) {
    // An unreadable reply counts as a failed connection, so the next reply is parsed again.
    if (&parser == registerParser.get()) {
        // Left filled, the slot would make parseReply skip the parsing of later registration
        // replies.
        registerParser.reset();
    } else if (&parser == codePaser.get()) {
        codePaser.reset();
        // An element closed before the error has already stopped the countdown; otherwise the
        // label counts on while the button is usable again.
        giveBackCodeButton();
    }
}
