/*
 * Greys a button out, stops its taps and shows the reason as its title.
 */
#include "activities/ActivityLook.h"

void ActivityLook::close(kit::Button& button, const std::string& why) {
    button.backgroundColor = kit::Color::rgba(0.9, 0.9, 0.9);
    button.userInteractionEnabled = false;
    button.setTitle(why, kit::Button::State::Normal);
}
