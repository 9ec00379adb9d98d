#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "store/SKDatabase.h"

// What the screens are handed of the application frame, so that none reaches up to it: the frame
// fills it at launch, and a launch starts from a fresh one. Main thread only.
struct FrameHandles {
    // The run-track database the frame opened at launch; nullptr before.
    std::shared_ptr<SKDatabase> database;
    // The WeChat Pay requests of this launch that went to WeChat and whose answer has not come
    // back, by prepay id, each with what its answer (WeChat's error code) does: only their answers
    // are ours to act on.
    std::map<std::string, std::function<void(int errCode)>> weChatPaymentsWaiting;
    // Posted when the application comes back to the front.
    static constexpr const char* cameToFrontNotification = "UIApplicationWillEnterForegroundNotification";

    static FrameHandles& current();
};
