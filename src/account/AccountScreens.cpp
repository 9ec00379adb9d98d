/*
 * Maps storyboard ids to the account's screen classes, so that a screen can be made from its id
 * alone, then adds one segue and names the initial screen.
 */
#include "account/AccountScreens.h"

#include <memory>

#include "account/ChangePasswordViewController.h"
#include "account/ForgetPwdViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"

void registerAccountScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<LoginViewController>("LoginViewController");
    storyboard.registerScreen<RegisterViewController>("RegisterViewController");
    storyboard.registerScreen<ForgetPwdViewController>("ForgetPwdViewController");
    storyboard.registerScreen<ChangePasswordViewController>("ChangePasswordViewController");
    // Pushed, so that doBack of ChangePasswordViewController, which pops the navigation stack,
    // leads back to the screen before it.
    storyboard.registerSegue("MineChangeInfoViewController", "goChangePassword",
                             "ChangePasswordViewController", kit::Storyboard::SegueKind::Push);
    storyboard.setInitialScreen("LoginViewController");
}
