#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

namespace kit {

// The application's user defaults: a dictionary of keys kept in a property list in the
// sandbox's Preferences folder. Every change is written to the file at once (atomically), so a
// killed process loses nothing; synchronize() writes the current state again.
//
// The dictionary belongs to the sandbox home it was read from: when the home changes (every test
// case gets a fresh one) the next call reads the new home's file, so no reset is needed.
// Main thread only.
class UserDefaults {
  public:
    static UserDefaults& standardUserDefaults();

    // Nil when the key is absent, so an absent key is told apart from a stored NO.
    Value objectForKey(std::string_view key);
    // A nil value removes the key.
    void setObject(const std::string& key, Value value);
    void removeObjectForKey(std::string_view key);

    bool boolForKey(std::string_view key);
    void setBool(const std::string& key, bool value);
    std::int64_t integerForKey(std::string_view key);
    void setInteger(const std::string& key, std::int64_t value);
    // The text of a string, number or boolean; nothing when absent or of another kind.
    std::optional<std::string> stringForKey(std::string_view key);

    // False when the file could not be written.
    bool synchronize();

    // The property list the defaults live in.
    static std::filesystem::path filePath();

  private:
    Value::Dictionary& entries();

    std::filesystem::path loadedFrom_;
    Value::Dictionary entries_;
};

}  // namespace kit
