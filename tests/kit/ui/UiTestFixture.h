/*
 * Gives the interface tests a common starting state and a screen that records its life cycle. The
 * run loop, storyboard and application are shared by the process, so UiTest resets them around
 * each test, and a fixture with its own SetUp or TearDown has to call these.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/ViewController.h"

// A fresh application, manual clock and empty storyboard for every case.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With a manual clock the loop does not depend on how fast the test machine is.
        kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
        kit::Storyboard::main().clear();
        kit::Application::shared().reset();
    }
    void TearDown() override {
        // Lets go of the screens before the test's own members are destroyed, since handlers in
        // them may refer to the fixture.
        kit::Application::shared().reset();
        kit::Storyboard::main().clear();
    }
};

// A screen that writes each life-cycle call into a shared log as "Name.call".
class RecordingScreen : public kit::ViewController {
  public:
    RecordingScreen(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}

    void viewDidLoad() override { record("viewDidLoad"); }
    void viewWillAppear(bool) override { record("viewWillAppear"); }
    void viewDidAppear(bool) override { record("viewDidAppear"); }
    void viewWillDisappear(bool) override { record("viewWillDisappear"); }
    void viewDidDisappear(bool) override { record("viewDidDisappear"); }
    void prepareForSegue(kit::StoryboardSegue&) override { record("prepareForSegue"); }

  protected:
    void record(const std::string& call) { log_->push_back(name_ + "." + call); }

  private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};
