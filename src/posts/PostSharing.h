#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Image.h"
#include "kit/ui/ViewController.h"
#include "net/ReplyContext.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQShareInfo.h"
#include "ui/OpeningLane.h"
#include "ui/ZQShowMessage.h"

// Sharing a post: the server's page for it (`getPostShare`), its picture fetched, then a sheet
// of the places to share it to. The post screen owns it. Only the newest share asked shows its
// sheet, and only while the post screen is shown.
class PostSharing : public kit::ActionSheetDelegate, public std::enable_shared_from_this<PostSharing> {
  public:
    PostSharing(kit::ViewController& screen, std::shared_ptr<ZQShowMessage> showLoad, kit::Value postId)
        : screen_(screen), showLoad_(std::move(showLoad)), postId_(std::move(postId)) {}

    void requestShare();
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    std::shared_ptr<ZQShareInfo> shareInfo;
    // The JPEG of the page's picture, sent with the share.
    std::string shareData;
    std::shared_ptr<ZQUrlRequest<ZQShareInfo>> shareRequest;

  private:
    void shareReplied(const ZQShareInfo& reply, const ReplyContext& context);
    void showShareSheet(const std::shared_ptr<kit::Image>& picture);

    kit::ViewController& screen_;
    std::shared_ptr<ZQShowMessage> showLoad_;
    kit::Value postId_;
    OpeningLane shares_;
};
