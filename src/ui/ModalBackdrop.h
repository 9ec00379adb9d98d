#pragma once

#include <memory>

#include "kit/ui/View.h"

// What stands under a modal view while it is shown: a veil over the whole screen that takes every
// touch outside the modal, as a phone's alert does. The modal calls follow() each time it moves,
// so the veil comes and goes with it whoever adds or removes the modal.
class ModalBackdrop {
  public:
    static constexpr const char* identifier = "modalBackdrop";

    ModalBackdrop();

    // Puts the veil just under the modal in the modal's superview, or takes it away when the
    // modal has none.
    void follow(kit::View& modal);
    const std::shared_ptr<kit::View>& veil() const { return veil_; }

  private:
    std::shared_ptr<kit::View> veil_;
};
