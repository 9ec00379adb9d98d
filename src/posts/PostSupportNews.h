#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"

// A support or its withdrawal the server took, told to every screen showing that post (the post
// list's rows, each open post screen), whichever screen sent it and even after it left, so none
// is left on the old state to send the opposite at its next tap.
class PostSupportNews {
  public:
    using Listener = std::function<void(const kit::Value& postId, bool supported)>;

    static void tell(const kit::Value& postId, bool supported);
    // Hears every support taken until `owner` is gone.
    static void listen(const std::shared_ptr<void>& owner, Listener listener);
};
