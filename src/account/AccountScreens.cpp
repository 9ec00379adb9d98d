#include "account/AccountScreens.h"

#include <memory>

#include "account/ChangePasswordViewController.h"
#include "account/ForgetPwdViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"

namespace {

template <class Screen>
void registerScreen(kit::Storyboard& storyboard, const char* storyboardId) {
    storyboard.registerScreen(storyboardId, [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerAccountScreens(kit::Storyboard& storyboard) {
    registerScreen<LoginViewController>(storyboard, "LoginViewController");
    registerScreen<RegisterViewController>(storyboard, "RegisterViewController");
    registerScreen<ForgetPwdViewController>(storyboard, "ForgetPwdViewController");
    registerScreen<ChangePasswordViewController>(storyboard, "ChangePasswordViewController");
    storyboard.registerSegue("MineChangeInfoViewController", "goChangePassword",
                             "ChangePasswordViewController", kit::Storyboard::SegueKind::Push);
    storyboard.setInitialScreen("LoginViewController");
}
