#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/UserInfo.h"
#include "store/SaveOrder.h"

// The current-user store: `userInfo.plist` in Documents, the truth on disk. It remembers the user
// as it last read or wrote the file, for the sandbox home that file belongs to, so the id every
// request is sent for costs no file access; screens still load the file itself. Main thread only.
class ZQFileCenter {
  public:
    static ZQFileCenter& sharedFileCenter();

    // The full path of `name` inside Documents.
    std::filesystem::path createFileWithPath(const std::string& name) const;

    // Where the current user is kept.
    std::filesystem::path userInfoPath() const;

    // Reads the file, and remembers what it found: nil when there is no readable user file. Each
    // caller gets its own copy, and every later save of the same user reaches it while it lives, so
    // no screen keeps showing or sending what the user has since changed. `rt` is never set;
    // absent keys stay nil.
    std::shared_ptr<UserInfo> loadUserInfo();
    // The stored user's id, from memory; nil when no user is stored. The file is read only the
    // first time for a sandbox home.
    kit::Value currentUserId();

    // Every field is written as text. Fields that are nil, or hold no text (a reply element with
    // children), keep the values in the file, and so does a field saved after the read being
    // answered now was sent (SaveOrder); on the first save a nil field gets its default and a
    // field without text "". True when the file was written; either way the memory is what the
    // file now holds.
    bool saveUserInfo(const UserInfo& info);
    // Saves the user who just logged in: the file of another user is removed first, so nothing of
    // theirs is kept; the same user's fields are saved as saveUserInfo saves them.
    bool saveLoggedInUser(const UserInfo& user);

  private:
    ZQFileCenter() = default;
    // What the file holds now; nil when it is absent or unreadable.
    std::shared_ptr<const UserInfo> readFile() const;
    void remember(std::shared_ptr<const UserInfo> user);
    // Brings every copy of the saved user still held up to what the file holds now.
    void updateCopiesOf(const UserInfo& saved);

    // The sandbox home the remembered user belongs to; empty until the file is first read.
    std::filesystem::path rememberedHome_;
    // Nil when the file held no user.
    std::shared_ptr<const UserInfo> rememberedUser_;
    // The copies handed out for the remembered sandbox home.
    std::vector<std::weak_ptr<UserInfo>> copies_;
    // When each field was last saved (SaveOrder), so an answer to a read sent before keeps it.
    std::map<std::string, SaveOrder::Moment> savedAt_;
};
