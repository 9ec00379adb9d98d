#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/services/MapView.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Image.h"
#include "kit/ui/ViewController.h"

// Sharing a picture of the run screen: the map's snapshot over a picture of the screen, to the
// WeChat timeline or a chat, QQ or Sina Weibo.
class RunScreenShare : public kit::ActionSheetDelegate, public std::enable_shared_from_this<RunScreenShare> {
  public:
    // The screen shared and presenting the Weibo sheet; it owns this object.
    static std::shared_ptr<RunScreenShare> make(kit::ViewController& screen, kit::MapView& map);

    // Makes the picture and offers the services.
    void doBtnShare();
    std::shared_ptr<kit::Image> ScreenShot();
    std::shared_ptr<kit::Image> mergerImage(const kit::Image& mapPicture, const kit::Image& screenPicture);
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void sendImageContentToWx();

    // JPEG of the picture of the last tap on share.
    std::string imageViewData;
    // WeChat scene of the next WeChat share: 0 chat, 1 timeline.
    std::int32_t m_shearScene = 0;

  private:
    RunScreenShare(kit::ViewController& screen, kit::MapView& map) : screen_(screen), map_(map) {}

    kit::ViewController& screen_;
    kit::MapView& map_;
};
