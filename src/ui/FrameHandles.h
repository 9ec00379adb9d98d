#pragma once

#include <memory>

#include "kit/foundation/Value.h"
#include "store/SKDatabase.h"
#include "ui/PaymentsWaiting.h"

// What the screens are handed of the application frame, so that none reaches up to it: the frame
// fills it at launch, and a launch starts from a fresh one. Main thread only.
struct FrameHandles {
    // The run-track database the frame opened at launch; nullptr before.
    std::shared_ptr<SKDatabase> database;
    // The payments of this launch whose answer has not come back, by channel: only their answers
    // are ours to act on. WeChat Pay's answer (its error code) comes through the frame, Alipay's
    // (its result dictionary) through the Alipay library's completion.
    PaymentsWaiting<int> weChatPaymentsWaiting;
    PaymentsWaiting<kit::Value> alipayPaymentsWaiting;
    // Posted when the application comes back to the front.
    static constexpr const char* cameToFrontNotification = "UIApplicationWillEnterForegroundNotification";

    static FrameHandles& current();
};
