#pragma once

#include "kit/ui/ViewController.h"

// An empty screen with only a way back.
class ForgetPwdViewController : public kit::ViewController {
  public:
    void loadView() override;
    void doBtnBack();
};
