#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Application.h"
#include "kit/ui/UiDriver.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

// A fresh key window, the manual clock and default settings (a 375 × 667 screen) per case.
class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
        kit::Settings::shared().clear();
        kit::Application::shared().reset();
    }

    void TearDown() override { kit::Settings::shared().clear(); }

    // Makes the screen the window's root, so the driver finds the controls in its view.
    template <class Screen>
    static std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        kit::Application::shared().keyWindow()->setRootViewController(screen);
        return screen;
    }
    static std::shared_ptr<kit::ViewController> showPlainScreen() {
        return show(std::make_shared<kit::ViewController>());
    }

    static void advance(double seconds) { kit::RunLoop::main().advance(seconds); }

    kit::UiDriver driver;
};
