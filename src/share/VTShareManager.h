#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/clients/QQOAuth.h"
#include "kit/clients/WeiboComposeSheet.h"
#include "kit/ui/ViewController.h"
#include "records/ZQShareInfo.h"

// What a share carries: a picture, or a web page (title, description, thumbnail, link). Any
// other value shares nothing.
enum VTShareEnum : std::int32_t {
    VTShareImage = 0,
    VTShareWebPage = 1,
};

// Hands a share to WeChat (chat or timeline), QQ or Sina Weibo. Picture data is JPEG bytes; the
// record may be null for a picture. Nothing is returned: the outside application or an alert
// tells the user how it went. Main thread only.
class VTShareManager : public std::enable_shared_from_this<VTShareManager> {
  public:
    // The one instance; every call makes a new QQ client first.
    static std::shared_ptr<VTShareManager> defaultVTShareManager();

    void setQQId();

    void sendContentToWXSceneSession(const ZQShareInfo* info, const std::string& imageData, VTShareEnum kind);
    void sendContentToWXSceneTimeline(const ZQShareInfo* info, const std::string& imageData,
                                      VTShareEnum kind);
    void sendContentToQQ(const ZQShareInfo* info, const std::string& imageData, VTShareEnum kind);
    // Asks for access to the Sina Weibo accounts first; the sheet follows on a later turn.
    void shareToSina(const ZQShareInfo* info, const std::string& imageData, kit::ViewController& controller,
                     VTShareEnum kind);
    void shareToWeibo(const ZQShareInfo* info, const std::string& imageData, kit::ViewController& controller,
                      VTShareEnum kind);

    // Whether the application is installed; an alert says so when it is not.
    bool checkWX();
    bool checkQQ();

    std::shared_ptr<kit::WeiboComposeSheet> slComposerSheet;
    std::shared_ptr<kit::QQOAuth> qqClient;
    std::int32_t scene = 0;

  private:
    VTShareManager() = default;
    void sendContentToWX(const ZQShareInfo* info, const std::string& imageData, VTShareEnum kind,
                         std::int32_t targetScene);
};
