#pragma once

#include <memory>
#include <string>

#include "kit/ui/ViewController.h"
#include "posts/ZQInPutView.h"
#include "ui/TypedDrafts.h"

// Replies the server did not take after the user left their screen. Each comes back whole, as a
// draft of its own, in the bar of a screen of the same post or floor (`record`): the one open now,
// else the next one opened, for the same user only, in the order written and before what that bar
// holds.
class ReplyDrafts {
  public:
    static std::string ofPost(const kit::Value& postId) { return "post/" + postId.text(); }
    static std::string ofFloor(const kit::Value& commentId) { return "floor/" + commentId.text(); }

    // The reply sent as `order` failed after its screen was left.
    static void keep(const std::string& record, TypedDrafts::Order order, const std::string& text);
    // The bar of `screen` takes what is kept for `record` now, and whatever is kept later while the
    // screen stands in its stack (a screen left but kept for its own write's answer takes nothing).
    static void showIn(ZQInPutView& bar, const kit::ViewController& screen, const std::string& record);
};
