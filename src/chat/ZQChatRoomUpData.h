#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/LoadCover.h"
#include "kit/foundation/Timer.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/ZQPersonInfo.h"

// Keeps one circle chat room's message list fresh: fetches the whole list at once when started
// and again every 5.0 s, handing every list to one receiver. One shared instance; main thread.
class ZQChatRoomUpData : public UseUrlConnectDelegate, public std::enable_shared_from_this<ZQChatRoomUpData> {
  public:
    using Receiver = std::function<void(const std::vector<std::shared_ptr<ZQPersonInfo>>& list)>;

    static constexpr double interval = 5.0;
    static constexpr const char* connectId = "requestUpDataChatRoomMessage";

    static const std::shared_ptr<ZQChatRoomUpData>& defaultZQUpDataChatRoom();

    // (Re)starts polling the circle: a fetch now, then one every interval from now.
    // The first fetch shows `cover` until it ends, whatever ends it; the polls after it show nothing.
    void startUpDataChat(const std::string& circleId, const std::shared_ptr<kit::LoadCover>& cover = nullptr);
    // Cancels the fetch in flight and the timer.
    void stopUpdataChat();
    // Replaces the receiver; it survives stops and starts. The owner is the screen the receiver
    // serves, so that screen can stop the polling without stopping another screen's.
    void upDataChatRoomSuccess(Receiver receiver, const void* owner = nullptr) {
        zQChatRoomUpDataBlock_ = std::move(receiver);
        owner_ = owner;
    }
    // Stops the polling when the receiver serves that owner.
    void stopUpdataChatOf(const void* owner);
    void upDataChatInfo(const std::shared_ptr<kit::LoadCover>& cover = nullptr);

    bool isPolling() const { return upDataTimer_ != nullptr; }
    const std::string& socId() const { return socId_; }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;

  private:
    void cancelFetch();

    std::string socId_;
    std::shared_ptr<kit::Timer> upDataTimer_;
    std::shared_ptr<UseUrlConnect> chatConnect_;
    std::vector<std::shared_ptr<ZQPersonInfo>> messageArray_;
    Receiver zQChatRoomUpDataBlock_;
    const void* owner_ = nullptr;
};
