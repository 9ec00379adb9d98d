#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "net/ToastHook.h"
#include "net/UseUrlConnectDelegate.h"
#include "tests/support/Device.h"
#include "tests/support/FakeServer.h"
#include "tests/support/LogRecorder.h"

// A fresh home, the manual clock, a fake server, and the toasts and log lines recorded.
class NetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::Sandbox::setHome(home_.path());
        kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
        server = std::make_unique<FakeServer>();
        previousToast_ = ToastHook::install([this](const std::string& text) { toasts.push_back(text); });
    }
    void TearDown() override {
        server.reset();
        ToastHook::install(previousToast_);
        kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
    }

    // Turns the run loop until the condition holds (real I/O), failing the test otherwise.
    void waitFor(const std::function<bool()>& condition) {
        ASSERT_TRUE(kit::RunLoop::main().runUntil(condition, Device::ioBoundSeconds))
            << "not within " << Device::ioBoundSeconds << " s of real time";
    }
    // Every answer to come taken, for checks that something does not happen.
    void settle() { Device::settle(); }

    kit::ScratchFolder home_{"net"};
    std::unique_ptr<FakeServer> server;
    std::vector<std::string> toasts;
    LogRecorder log;

  private:
    ToastHook::Presenter previousToast_;
};

// Records both callbacks of the transport.
struct RecordingDelegate : UseUrlConnectDelegate {
    struct Finished {
        kit::Value result;
        std::string connectId;
    };
    std::vector<Finished> finished;
    std::vector<std::string> failed;

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override {
        finished.push_back({result, connectId});
    }
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override { failed.push_back(connectId); }
    std::size_t calls() const { return finished.size() + failed.size(); }
};
