#pragma once

#include <memory>
#include <utility>

namespace kit {

// A callback that holds its object weakly: it calls function(object, args...) while the object
// lives and does nothing once it is gone. Screens give these to work that may outlive them:
//
//     kit::RunLoop::main().post(kit::weakly(this, [](MyScreen& screen) { screen.refresh(); }));
//
// A request that takes its owner makes one itself:
//
//     request->requestResult(*this, [](MyScreen& screen, const ZQError& error, ...) {...});
template <class Object, class Function>
auto weakly(const std::shared_ptr<Object>& object, Function function) {
    return [weak = std::weak_ptr<Object>(object), function = std::move(function)](auto&&... args) {
        if (auto strong = weak.lock()) {
            function(*strong, std::forward<decltype(args)>(args)...);
        }
    };
}

// The same from `this` of an object owned by a shared_ptr (enable_shared_from_this on it or a base).
template <class Object, class Function>
auto weakly(Object* self, Function function) {
    return weakly(std::static_pointer_cast<Object>(self->shared_from_this()), std::move(function));
}

}  // namespace kit
