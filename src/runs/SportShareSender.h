#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/ui/ViewController.h"
#include "net/UserTexts.h"
#include "records/SportShareInfo.h"

// The services a run or a diary week is shared to, and the hand-over of the server's share
// reply to the one chosen.
class SportShareSender {
  public:
    enum Style : std::int32_t { WeChatTimeline = 0, WeChatFriend = 1, QQ = 2, Weibo = 3 };

    static constexpr const char* sheetTitle = UserTexts::chooseShareWay;
    static constexpr const char* cancelTitle = UserTexts::cancel;
    static constexpr int serviceCount = 4;

    // Titles of the services, in Style order.
    static std::vector<std::string> serviceTitles();
    static bool isService(int index) { return index >= 0 && index < serviceCount; }

    // A web page with the picture as preview, to the service of the style.
    static void send(std::int32_t style, const SportShareInfo& reply, const std::string& imageData,
                     kit::ViewController& presenter);
};
