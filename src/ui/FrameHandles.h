#pragma once

#include <memory>

#include "store/SKDatabase.h"

// What the screens are handed of the application frame, so that none reaches up to it: the frame
// fills it at launch, and a launch starts from a fresh one. Main thread only.
struct FrameHandles {
    // The run-track database the frame opened at launch; nullptr before.
    std::shared_ptr<SKDatabase> database;
    // A WeChat Pay request of this launch went to WeChat and its answer has not come back: only
    // then is a pay answer ours to act on.
    bool weChatPayWaiting = false;

    static FrameHandles& current();
};
