#pragma once

#include <cstdint>
#include <functional>

#include "chat/ChatHomePane.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

// The messages screen's pane switcher under its top bar: a button a pane, the chosen one on
// the "btnchoose" background and the only one that takes no taps, and the red dots telling of
// news in the recent and request panes.
class ChatHomePaneBar {
  public:
    static constexpr double top = 64.0;
    static constexpr double height = 46.0;

    // Adds the buttons and the dots, hidden, to the view; a button's tap calls its action.
    ChatHomePaneBar(kit::View& parent, std::function<void(std::int64_t pane)> tapped);

    void paint(std::int64_t chosen);
    // Paints the chosen pane and lets every other pane's button take taps.
    void choose(std::int64_t chosen);
    kit::Button* button(std::int64_t pane) const;
    // The pane's dot; the friends pane has none.
    kit::ImageView* dot(std::int64_t pane) const;

    kit::Button* recentBtn = nullptr;
    kit::Button* friendBtn = nullptr;
    kit::Button* recieveBtn = nullptr;
    kit::ImageView* recentHint = nullptr;
    kit::ImageView* receiveHint = nullptr;
};
