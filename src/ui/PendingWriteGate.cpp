#include "ui/PendingWriteGate.h"

#include "kit/foundation/NotificationCenter.h"
#include "net/PendingWrites.h"

namespace {

// `usable` is the view's own flag that the gate turns off while the record is written.
template <class Gated, class Owner>
void follow(Gated& gated, bool Owner::*usable, const std::string& written) {
    auto& center = kit::NotificationCenter::defaultCenter();
    center.removeObserver(static_cast<const kit::View*>(&gated), PendingWrites::changedNotification);
    gated.*usable = !PendingWrites::has(written);
    // The observer belongs to the view itself, so it is never called once the view is gone.
    center.addObserver(
        gated.shared_from_this(), PendingWrites::changedNotification,
        [&gated, usable, written](const kit::Notification&) { gated.*usable = !PendingWrites::has(written); },
        kit::Value(written));
}

}  // namespace

void PendingWriteGate::bind(kit::Control& control, const std::string& written) {
    follow(control, &kit::Control::enabled, written);
}

void PendingWriteGate::bind(kit::TextInput& input, const std::string& written) {
    follow(input, &kit::TextInput::enabled, written);
}

void PendingWriteGate::bind(kit::ImageView& picture, const std::string& written) {
    follow(picture, &kit::View::userInteractionEnabled, written);
}
