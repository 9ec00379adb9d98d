/*
 * Keeps the set of names being written: begin() inserts a name and hands out a Hold, the Hold's
 * destructor erases it, and both announce the change.
 */
#include "net/PendingWrites.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"

std::set<std::string>& PendingWrites::inFlight() {
    static kit::ProcessLocal<std::set<std::string>> written;
    return *written;
}

void PendingWrites::changed(const std::string& written) {
    kit::NotificationCenter::defaultCenter().postNotificationName(changedNotification, kit::Value(written));
}

PendingWrites::Hold::~Hold() {
    // Erased before the post, so an observer that asks has() during the notification already finds
    // the name free.
    inFlight().erase(written_);
    changed(written_);
}

bool PendingWrites::has(const std::string& written) {
    return inFlight().contains(written);
}

std::unique_ptr<PendingWrites::Hold> PendingWrites::begin(const std::string& written) {
    if (!inFlight().insert(written).second) {
        return nullptr;
    }
    changed(written);
    return std::unique_ptr<Hold>(new Hold(written));
}
