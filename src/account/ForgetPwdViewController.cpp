#include "account/ForgetPwdViewController.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"

void ForgetPwdViewController::loadView() {
    kit::ViewController::loadView();
    auto back = kit::View::make<kit::Button>(kit::Rect::make(10, 20, 60, 44));
    back->setTitle("返回");
    back->addTarget("doBtnBack:", kit::weakly(this, [](ForgetPwdViewController& screen, kit::Control&) {
                        screen.doBtnBack();
                    }));
    view()->addSubview(back);
}

void ForgetPwdViewController::doBtnBack() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}
