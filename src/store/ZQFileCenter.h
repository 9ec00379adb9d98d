#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "records/UserInfo.h"

// The current-user store: `userInfo.plist` in Documents. Holds no state; every load reads the
// file again and gives the caller its own copy. Main thread only.
class ZQFileCenter {
  public:
    static ZQFileCenter& sharedFileCenter();

    // The full path of `name` inside Documents.
    std::filesystem::path createFileWithPath(const std::string& name) const;

    // Where the current user is kept.
    std::filesystem::path userInfoPath() const;

    // Nil when there is no readable user file. `rt` is never set; absent keys stay nil.
    std::shared_ptr<UserInfo> loadUserInfo() const;
    // The stored user's id; nil when no user is stored.
    kit::Value currentUserId() const;

    // Every field is written as text. Fields that are nil, or hold no text (a reply element with
    // children), keep the stored values; on the first save a nil field gets its default and a
    // field without text "". True when the file was written.
    bool saveUserInfo(const UserInfo& info);

  private:
    ZQFileCenter() = default;
};
