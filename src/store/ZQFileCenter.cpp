/*
 * Keeps the current user in a property list on disk and mirrors it in memory. A save merges each
 * field from the given record, then the file, then a default, and writes the whole dictionary
 * again. Loads and saves pass what they found or wrote to `remember`, which id lookups then answer
 * from. A successful save also refreshes the copies that `loadUserInfo` handed out, which are held
 * weakly so that they die with their screens.
 */
#include "store/ZQFileCenter.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/PropertyList.h"
#include "kit/foundation/Sandbox.h"
#include "store/SaveOrder.h"

namespace {

constexpr std::string_view fileName = "userInfo.plist";

struct StoredField {
    kit::Value UserInfo::*member;
    std::string_view name;
    std::string_view firstSaveDefault;
};

// Every field the file keeps (all but `rt`), with its value when the first save lacks it.
constexpr std::array<StoredField, 7> storedFields{{
    {&UserInfo::userId, "userId", "0"},
    {&UserInfo::userName, "userName", "- -"},
    {&UserInfo::userPhone, "userPhone", " "},
    {&UserInfo::bgPic, "bgPic", "0"},
    {&UserInfo::userHead, "userHead", "0"},
    {&UserInfo::sign, "sign", ""},
    {&UserInfo::realName, "realName", ""},
}};

// A value the file can keep as a string; nothing for a dictionary, a list or nil.
std::optional<std::string> textOf(const kit::Value& value) {
    // Numbers and booleans are kept as their text, so a saved file holds strings only.
    if (value.isString() || value.isNumber() || value.isBool()) {
        return value.text();
    }
    return std::nullopt;
}

// The user a dictionary of the file's entries holds.
std::shared_ptr<const UserInfo> userFrom(const kit::Value& entries) {
    auto user = std::make_shared<UserInfo>();
    for (const auto& field : storedFields) {
        (*user).*field.member = entries[field.name];
    }
    return user;
}

}  // namespace

ZQFileCenter& ZQFileCenter::sharedFileCenter() {
    // The constructor is private; the lambda can call it because it is written inside a member
    // function.
    static kit::ProcessLocal<ZQFileCenter> center([] { return ZQFileCenter(); });
    return *center;
}

std::filesystem::path ZQFileCenter::createFileWithPath(const std::string& name) const {
    return kit::Sandbox::documentsPath() / name;
}

std::filesystem::path ZQFileCenter::userInfoPath() const {
    return createFileWithPath(std::string(fileName));
}

std::shared_ptr<const UserInfo> ZQFileCenter::readFile() const {
    kit::Value stored = kit::PropertyList::readFile(userInfoPath());
    if (!stored.isDictionary()) {
        return nullptr;
    }
    return userFrom(stored);
}

void ZQFileCenter::remember(std::shared_ptr<const UserInfo> user) {
    // Compared before `rememberedHome_` is overwritten below: copies loaded under another sandbox
    // home must not receive saves made under this one.
    if (rememberedHome_ != kit::Sandbox::home()) {
        copies_.clear();
    }
    rememberedHome_ = kit::Sandbox::home();
    // A null user is remembered too, so a home without a user file is not read again on each id
    // lookup.
    rememberedUser_ = std::move(user);
}

void ZQFileCenter::updateCopiesOf(const UserInfo& saved) {
    for (const auto& held : copies_) {
        auto copy = held.lock();
        // Copies of another user are left alone. `rt` is not among the stored fields, so a value a
        // screen put there survives the refresh.
        if (copy && copy->userId.text() == saved.userId.text()) {
            for (const auto& field : storedFields) {
                (*copy).*field.member = saved.*field.member;
            }
        }
    }
}

std::shared_ptr<UserInfo> ZQFileCenter::loadUserInfo() {
    remember(readFile());
    if (!rememberedUser_) {
        return nullptr;
    }
    // A separate object from the remembered user, so what a screen changes in its copy does not
    // reach the memory until it is saved.
    auto copy = std::make_shared<UserInfo>(*rememberedUser_);
    // Dropping the dead entries on each load keeps the list from growing with every screen ever
    // opened.
    std::erase_if(copies_, [](const std::weak_ptr<UserInfo>& held) { return held.expired(); });
    copies_.push_back(copy);
    return copy;
}

kit::Value ZQFileCenter::currentUserId() {
    if (rememberedHome_ != kit::Sandbox::home()) {
        remember(readFile());
    }
    return rememberedUser_ ? rememberedUser_->userId : kit::Value();
}

bool ZQFileCenter::saveUserInfo(const UserInfo& info) {
    // The file, not the memory, is what a save builds on: another writer may have changed it.
    std::shared_ptr<const UserInfo> stored = readFile();
    const std::optional<SaveOrder::Moment> readSentAt = SaveOrder::readSentAt();
    kit::Value file{kit::Value::Dictionary{}};
    for (const auto& field : storedFields) {
        const kit::Value& given = info.*field.member;
        std::optional<std::string> value = textOf(given);
        // The lookup creates a missing entry as 0, below every moment given out, so a field not
        // saved yet accepts any read's answer.
        SaveOrder::Moment& savedAt = savedAt_[std::string(field.name)];
        // With a read sent at 4, a field saved at 5 refuses the answer's value, while one saved at
        // 3 takes it and gets a new, later moment.
        if (value && readSentAt && savedAt > *readSentAt) {
            // The answer left before this field was saved: what was saved since stands.
            value.reset();
        } else if (value) {
            savedAt = SaveOrder::next();
        }
        // Reached both by a field without text and by one refused above. The file's own value may
        // hold no text either, and then the fallback below decides.
        if (!value && stored) {
            value = textOf((*stored).*field.member);
        }
        if (!value) {
            // With no file yet, a nil `userName` becomes "- -", while one given as a dictionary
            // becomes "".
            value = std::string(given.isNil() ? field.firstSaveDefault : "");
        }
        file.set(std::string(field.name), *value);
    }
    bool written = kit::PropertyList::writeFile(userInfoPath(), file);
    // When the write fails, the memory goes back to what was read at the start of this save. This
    // also runs before the copies are updated, so those of another home are already gone.
    remember(written ? userFrom(file) : std::move(stored));
    if (written) {
        // Not null here: after a successful write the remembered user comes from `userFrom`, which
        // always returns a record.
        updateCopiesOf(*rememberedUser_);
    }
    return written;
}

bool ZQFileCenter::saveLoggedInUser(const UserInfo& user) {
    std::shared_ptr<const UserInfo> stored = readFile();
    // Must happen before the save, which reads the file again and would fill the new user's
    // missing fields with the other user's values.
    if (stored && stored->userId.text() != user.userId.text()) {
        std::error_code failed;
        // `remove` also returns false for a file that is already gone, but without an error; only
        // a real failure is logged, and the login goes on.
        if (!std::filesystem::remove(userInfoPath(), failed) && failed) {
            // The save below still replaces every field the new user's record carries.
            kit::Log::line("ZQFileCenter: the other user's file stays: " + failed.message());
        }
    }
    return saveUserInfo(user);
}
