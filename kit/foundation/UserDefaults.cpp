/*
 * Keeps one property list cached in memory and writes the whole of it back on each change. Reads
 * and writes reach the cache through entries(), which loads it again when the sandbox's path has
 * changed. The typed accessors are thin layers over objectForKey and setObject.
 */
#include "kit/foundation/UserDefaults.h"

#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/PropertyList.h"
#include "kit/foundation/Sandbox.h"

namespace kit {

UserDefaults& UserDefaults::standardUserDefaults() {
    // Being a ProcessLocal, the cache goes with ProcessMemory::forget(), and the next call reads
    // the file again.
    static ProcessLocal<UserDefaults> defaults([] { return UserDefaults(); });
    return *defaults;
}

std::filesystem::path UserDefaults::filePath() {
    return Sandbox::preferencesPath() / "app.plist";
}

Value::Dictionary& UserDefaults::entries() {
    auto path = filePath();
    // loadedFrom_ starts empty, so the first call loads. A missing or unreadable file counts as an
    // empty dictionary and is not tried again while the path stays the same.
    if (path != loadedFrom_) {
        Value stored = PropertyList::readFile(path);
        entries_ = stored.isDictionary() ? stored.dictionary() : Value::Dictionary{};
        loadedFrom_ = path;
    }
    return entries_;
}

Value UserDefaults::objectForKey(std::string_view key) {
    auto& all = entries();
    auto found = all.find(key);
    return found == all.end() ? Value() : found->second;
}

void UserDefaults::setObject(const std::string& key, Value value) {
    if (value.isNil()) {
        removeObjectForKey(key);
        return;
    }
    entries()[key] = std::move(value);
    synchronize();
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    auto& all = entries();
    auto found = all.find(key);
    // Removing an absent key writes nothing.
    if (found != all.end()) {
        all.erase(found);
        synchronize();
    }
}

bool UserDefaults::boolForKey(std::string_view key) {
    return objectForKey(key).boolValue();
}

void UserDefaults::setBool(const std::string& key, bool value) {
    setObject(key, value);
}

std::int64_t UserDefaults::integerForKey(std::string_view key) {
    return objectForKey(key).intValue();
}

void UserDefaults::setInteger(const std::string& key, std::int64_t value) {
    setObject(key, static_cast<long long>(value));
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) {
    Value value = objectForKey(key);
    if (value.isString() || value.isNumber() || value.isBool()) {
        return value.text();
    }
    return std::nullopt;
}

bool UserDefaults::synchronize() {
    // Goes through entries(), not entries_, so that after a change of home the new file gets its
    // own content and not the old home's.
    return PropertyList::writeFile(filePath(), Value(entries()));
}

}  // namespace kit
