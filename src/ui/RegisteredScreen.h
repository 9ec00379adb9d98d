#pragma once

#include <memory>
#include <type_traits>

#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/ViewController.h"

// The screen that registered itself in one of its roles, for the frame to route pushes to: one
// registration per role in the process, which a launch clears. Held weakly: a screen that has
// gone away is never called.
template <class Role>
class RegisteredScreen {
  public:
    static RegisteredScreen& shared() {
        static kit::ProcessLocal<RegisteredScreen> registration;
        return *registration;
    }

    template <class Screen>
    void set(Screen& screen) {
        static_assert(std::is_base_of_v<kit::ViewController, Screen> && std::is_base_of_v<Role, Screen>);
        auto shared = std::static_pointer_cast<Screen>(screen.kit::ViewController::shared_from_this());
        screen_ = shared;
        role_ = shared;
    }
    void clear() {
        screen_.reset();
        role_.reset();
    }

    std::shared_ptr<kit::ViewController> screen() const { return screen_.lock(); }
    std::shared_ptr<Role> role() const { return role_.lock(); }
    explicit operator bool() const { return !screen_.expired(); }

  private:
    std::weak_ptr<kit::ViewController> screen_;
    std::weak_ptr<Role> role_;
};
