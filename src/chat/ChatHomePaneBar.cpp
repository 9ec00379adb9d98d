/*
 * Lays out three equal buttons across the screen from one table of entries and puts a red dot on
 * the recent and request ones. Taps leave through the closure given to the constructor, carrying
 * the pane's number. The owner answers by calling choose, which sets both the backgrounds and
 * which buttons take taps.
 */
#include "chat/ChatHomePaneBar.h"

#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"

namespace {

struct PaneButton {
    const char* name;
    const char* action;
    const char* title;
    int tag;
    std::int64_t pane;
    // The bar's field that receives the created button, so one loop can fill all three.
    kit::Button* ChatHomePaneBar::*member;
};

constexpr PaneButton paneButtons[] = {
    {"recentBtn", "doRecentChatBtn:", "最近聊天", 100, recentPane, &ChatHomePaneBar::recentBtn},
    {"friendBtn", "doFriendBtn:", "好友", 200, friendsPane, &ChatHomePaneBar::friendBtn},
    {"recieveBtn", "doRecieveBtn:", "好友请求", 300, requestsPane, &ChatHomePaneBar::recieveBtn},
};

kit::ImageView* addDot(kit::SceneBuilder<ChatHomePaneBar>& scene, const char* name, kit::Point centre) {
    kit::ImageView* hint = scene.add<kit::ImageView>(name, kit::Rect::make(0, 0, 8, 8));
    hint->setImageNamed("Hint");
    hint->setCenter(centre);
    hint->hidden = true;
    return hint;
}

}  // namespace

ChatHomePaneBar::ChatHomePaneBar(kit::View& parent, std::function<void(std::int64_t pane)> tapped) {
    const double screenWidth = kit::Screen::mainScreen().width();
    const double width = screenWidth / 3;
    // The bar is no shared object: its buttons call the screen's closure, not a method of its own.
    kit::SceneBuilder scene(*this, parent);
    double left = 0;
    // On a screen 320 wide each button is 106.67 wide, starting at 0, 106.67 and 213.33.
    for (const PaneButton& entry : paneButtons) {
        kit::Button* button = scene.add<kit::Button>(entry.name, kit::Rect::make(left, top, width, height));
        button->tag = entry.tag;
        button->setTitle(entry.title);
        // Each button keeps its own copy of `tapped`, so nothing refers to the constructor's
        // parameter once it returns.
        button->addTarget(entry.action, [tapped, pane = entry.pane](kit::Control&) { tapped(pane); });
        this->*entry.member = button;
        left += width;
    }
    // On a screen 320 wide the centres are (94.67, 74) and (308, 74), each 12 short of its
    // button's right edge.
    recentHint = addDot(scene, "recentHint", {screenWidth / 3 - 12, top + 10});
    receiveHint = addDot(scene, "receiveHint", {screenWidth - 12, top + 10});
}

void ChatHomePaneBar::paint(std::int64_t chosen) {
    // Only backgrounds change here; a button's readiness for taps stays as it was.
    for (std::int64_t pane : {recentPane, friendsPane, requestsPane}) {
        if (pane == chosen) {
            button(pane)->setBackgroundImageNamed("btnchoose");
        } else {
            button(pane)->setBackgroundImage(nullptr);
        }
    }
}

void ChatHomePaneBar::choose(std::int64_t chosen) {
    for (std::int64_t pane : {recentPane, friendsPane, requestsPane}) {
        button(pane)->userInteractionEnabled = pane != chosen;
    }
    paint(chosen);
}

kit::Button* ChatHomePaneBar::button(std::int64_t pane) const {
    // Any value other than the first two panes falls to the request button, so the result is not
    // null once the bar is built.
    return pane == recentPane ? recentBtn : pane == friendsPane ? friendBtn : recieveBtn;
}

kit::ImageView* ChatHomePaneBar::dot(std::int64_t pane) const {
    return pane == recentPane ? recentHint : pane == requestsPane ? receiveHint : nullptr;
}
