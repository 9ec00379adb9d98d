#pragma once

#include <string>

#include "kit/clients/WeChatMediaMessage.h"

namespace kit {

// A share to a WeChat chat (scene 0) or the timeline (scene 1); bText is false for a media message.
struct WeChatMessageRequest {
    static constexpr int sceneSession = 0;
    static constexpr int sceneTimeline = 1;

    bool bText = false;
    WeChatMediaMessage message;
    int scene = sceneSession;
};

}  // namespace kit
