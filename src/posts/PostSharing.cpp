/*
 * Fetches a post's share page and its picture, then hands both to the place the user picks. The
 * steps form a chain of callbacks: requestShare, shareReplied, showShareSheet,
 * clickedButtonAtIndex. They pass their results on in shareInfo and shareData, so both must be
 * filled before a button is handled. One ReplyContext accompanies the request and the picture
 * load.
 */
#include "posts/PostSharing.h"

#include <cstdint>
#include <vector>

#include "kit/foundation/Log.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/WebImageLoader.h"
#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "share/VTShareManager.h"

namespace {

constexpr double shareJpegQuality = 0.3;

}  // namespace

void PostSharing::requestShare() {
    // The picture fetched after the answer belongs to the same share: a newer share supersedes both.
    const ReplyContext context = shares_.next(screen_).covering(showLoad_->loading());
    shareRequest = ZQUrlRequest<ZQShareInfo>::initWithRequestBody(
        XmlCommand("getPostShare").field("postId", postId_).text(), std::nullopt, "getPostShare", false,
        context);
    shareRequest->requestResult(*this, [context](PostSharing& sharing, const ZQError& error, const auto&,
                                                 const std::shared_ptr<ZQShareInfo>& reply) {
        if (error.code != 0) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
        } else {
            sharing.shareReplied(*reply, context);
        }
    });
}

void PostSharing::shareReplied(const ZQShareInfo& reply, const ReplyContext& context) {
    const std::int64_t rt = ReplyCode::of(reply.rt);
    if (rt != 0) {
        // Code 2 gets a message about the post itself; other nonzero codes read as a busy system.
        ZQShowMessage::showMessage(rt == 2 ? "为获取到帖子信息" : UserTexts::systemBusy);
        return;
    }
    shareInfo = std::make_shared<ZQShareInfo>(reply);
    // The stored copy gets its share fields from the reply's title, desc and pic before it goes to
    // the share manager.
    shareInfo->shareTitle = reply.title;
    shareInfo->shareDetail = reply.desc;
    shareInfo->picUrl = reply.pic;
    kit::WebImageLoader::shared().load(
        reply.pic.text(),
        kit::weakly(this, [context](PostSharing& sharing, const std::shared_ptr<kit::Image>& picture) {
            // The picture arrives later than the reply, so the context from requestShare is tested
            // before the sheet opens.
            if (OpeningLane::opens(context, sharing.screen_, "the share picture")) {
                sharing.showShareSheet(picture);
            }
        }));
}

void PostSharing::showShareSheet(const std::shared_ptr<kit::Image>& picture) {
    // No sheet opens without a picture; the share ends here with a log line.
    if (!picture) {
        kit::Log::line("获取图片失败");
        return;
    }
    // Encoding the decoded picture again makes shareData a JPEG whatever format was downloaded.
    const std::vector<std::uint8_t> jpeg = kit::JpegCodec::encode(*picture, shareJpegQuality);
    shareData.assign(jpeg.begin(), jpeg.end());
    auto sheet = kit::ActionSheet::make(UserTexts::chooseShareWay, weak_from_this(), UserTexts::cancel, "",
                                        {UserTexts::shareToMoments, UserTexts::shareToWeChatFriend,
                                         UserTexts::shareToQQ, UserTexts::shareToWeibo});
    sheet->showInView();
}

void PostSharing::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    auto manager = VTShareManager::defaultVTShareManager();
    // The cases follow the order of the texts in showShareSheet: 0 is Moments, 1 a WeChat friend,
    // 2 QQ and 3 Weibo. Another index shares nothing.
    switch (buttonIndex) {
        case 0:
            manager->sendContentToWXSceneTimeline(shareInfo.get(), shareData, VTShareWebPage);
            break;
        case 1:
            manager->sendContentToWXSceneSession(shareInfo.get(), shareData, VTShareWebPage);
            break;
        case 2:
            manager->sendContentToQQ(shareInfo.get(), shareData, VTShareWebPage);
            break;
        case 3:
            manager->shareToSina(shareInfo.get(), shareData, screen_, VTShareWebPage);
            break;
        default:
            break;
    }
}
