#pragma once

#include <memory>
#include <string>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "records/UserInfo.h"

// What a write of the user's own profile changed once the server took it: merged into the stored
// user, and every screen showing the user redraws at once, wherever the user is.
class StoredUserEdits {
  public:
    static constexpr const char* savedNotification = "storedUserEdited";

    // Merges the fields set in `edited` into the stored user and tells the screens showing it that
    // the record `written` (the write's name) changed.
    static void store(const UserInfo& edited, const std::string& written);

    // Calls `redraw(screen)` after each edit stored while the screen lives; `written` limits it to
    // the edits of that record.
    template <class Screen, class Redraw>
    static void observe(Screen& screen, Redraw redraw, const std::string& written = {}) {
        kit::NotificationCenter::defaultCenter().addObserver(
            screen.shared_from_this(), savedNotification,
            kit::weakly(&screen, [redraw](Screen& shown, const kit::Notification&) { redraw(shown); }),
            written.empty() ? kit::Value() : kit::Value(written));
    }
};
