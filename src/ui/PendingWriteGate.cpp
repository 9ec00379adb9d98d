#include "ui/PendingWriteGate.h"

#include "kit/foundation/NotificationCenter.h"
#include "net/PendingWrites.h"

namespace {

// Both kinds keep their state in a public `enabled`.
template <class Gated>
void follow(Gated& gated, const std::string& written) {
    auto& center = kit::NotificationCenter::defaultCenter();
    center.removeObserver(static_cast<const kit::View*>(&gated), PendingWrites::changedNotification);
    gated.enabled = !PendingWrites::has(written);
    // The observer belongs to the view itself, so it is never called once the view is gone.
    center.addObserver(
        gated.shared_from_this(), PendingWrites::changedNotification,
        [&gated, written](const kit::Notification&) { gated.enabled = !PendingWrites::has(written); },
        kit::Value(written));
}

}  // namespace

void PendingWriteGate::bind(kit::Control& control, const std::string& written) {
    follow(control, written);
}

void PendingWriteGate::bind(kit::TextInput& input, const std::string& written) {
    follow(input, written);
}
