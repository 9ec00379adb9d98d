/*
 * Stands in for a real screen, chosen by the class name in `standsFor_`. It registers itself under
 * the push role of that screen, so code that looks up the registered screen reaches this object.
 * Role methods that act are noted through `record`, and values passed to the screen are kept as
 * named properties that a test can read with `property`.
 */
#include "tests/support/PlaceholderViewController.h"

#include "account/MinePushRole.h"
#include "chat/ChatHomePushRole.h"
#include "chat/ChatPushRole.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/RegisteredScreen.h"

const kit::Value& PlaceholderViewController::property(const std::string& name) const {
    // The result is a reference, so the value for a missing name must outlive the call.
    static const kit::Value nil;
    auto found = properties_.find(name);
    return found == properties_.end() ? nil : found->second;
}

// The hub and the profile tab register when their views load, for good.
void PlaceholderViewController::viewDidLoad() {
    if (standsFor_ == "GuildInteractionViewController") {
        RegisteredScreen<GuildInteractionPushRole>::shared().set(*this);
    } else if (standsFor_ == "MineViewController") {
        RegisteredScreen<MinePushRole>::shared().set(*this);
    }
}

// The two registrations have different types, so the action comes in as a generic callable and is
// compiled for each. For other values of `standsFor_` nothing is called.
template <class Use>
void PlaceholderViewController::withChatRegistration(Use use) const {
    if (standsFor_ == "ChatHomeViewController") {
        use(RegisteredScreen<ChatHomePushRole>::shared());
    } else if (standsFor_ == "ChatViewController") {
        use(RegisteredScreen<ChatPushRole>::shared());
    }
}

// The two chat screens are registered exactly while they are on screen.
void PlaceholderViewController::viewWillAppear(bool /*animated*/) {
    withChatRegistration([this](auto& registration) { registration.set(*this); });
}

void PlaceholderViewController::viewWillDisappear(bool /*animated*/) {
    // Clears the registration that `viewWillAppear` set, choosing it by the same name.
    withChatRegistration([](auto& registration) { registration.clear(); });
}

void PlaceholderViewController::backGroundChatPushNotify(std::int64_t pane) {
    record("backGroundChatPushNotify: " + std::to_string(pane));
}

void PlaceholderViewController::pushNotifiShowHint() {
    record("pushNotifiShowHint");
}

void PlaceholderViewController::backGroundPushNotifi(std::int64_t pane) {
    record("backGroundPushNotifi: " + std::to_string(pane));
}

void PlaceholderViewController::pushNotifiChatHomeShowHint(std::int64_t pane) {
    record("pushNotifiChatHomeShowHint: " + std::to_string(pane));
}

kit::Value PlaceholderViewController::chatFriendUserId() const {
    // Answers from the "info" property, so a test decides which friend this chat is with by
    // setting it.
    return property("info")["c_userId"];
}

void PlaceholderViewController::pushNotifiUpdataMessage(const std::string& userId) {
    record("pushNotifiUpdataMessage: " + userId);
}

void PlaceholderViewController::skipToFansView() {
    record("skipToFansView");
}

void PlaceholderViewController::setPassSocId(const kit::Value& socId) {
    setProperty("passSocId", socId);
}

void PlaceholderViewController::setPassInfo(std::shared_ptr<ZQAllInformationInfo> info) {
    // The object is turned into a dictionary, so a test can compare its fields by name. A null
    // pointer is not dereferenced but stored as a default value. The guild overload uses the same
    // property name.
    setProperty("passInfo", info ? kit::dictionaryOf(*info) : kit::Value());
}

void PlaceholderViewController::setPassInfo(std::shared_ptr<ZQGuildInfo> info) {
    setProperty("passInfo", info ? kit::dictionaryOf(*info) : kit::Value());
}

void PlaceholderViewController::setPassFlag(std::int64_t pane) {
    setProperty("passFlag", kit::Value(pane));
}

void PlaceholderViewController::setRunPicture(std::string jpeg, std::string text) {
    setProperty("imageData", std::move(jpeg));
    setProperty("shareDesc", std::move(text));
}
