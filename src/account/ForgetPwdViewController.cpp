/*
 * Shows a bare screen whose one button pops it off the navigation stack.
 */
#include "account/ForgetPwdViewController.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "net/UserTexts.h"

void ForgetPwdViewController::loadView() {
    kit::ViewController::loadView();
    // The way back has no identifier of its own.
    kit::SceneBuilder(*this, *view())
        .button({}, kit::Rect::make(10, 20, 60, 44), UserTexts::back,
                "doBtnBack:", &ForgetPwdViewController::doBtnBack);
}

void ForgetPwdViewController::doBtnBack() {
    // Without a navigation controller there is nothing to pop, and the tap does nothing.
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}
