#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kit/clients/Clients.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"

// A fresh phone for each case: default outside applications, no settings, the manual clock.
class ClientsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
        kit::Settings::shared().clear();
        kit::Clients::resetForTesting();
    }
    void TearDown() override { kit::Clients::resetForTesting(); }
};
