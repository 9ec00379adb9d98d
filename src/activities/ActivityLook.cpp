#include "activities/ActivityLook.h"

#include "kit/ui/Screen.h"

double ActivityLook::scale() {
    return static_cast<float>(kit::Screen::mainScreen().width()) / 375.0f;
}

void ActivityLook::close(kit::Button& button, const std::string& why) {
    button.backgroundColor = kit::Color::rgba(0.9, 0.9, 0.9);
    button.userInteractionEnabled = false;
    button.setTitle(why, kit::Button::State::Normal);
}
