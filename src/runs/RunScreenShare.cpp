/*
 * Makes a picture of the run screen and sends it to the service picked from an action sheet.
 * doBtnShare() composes the picture and keeps its JPEG bytes in imageViewData before the sheet
 * appears; clickedButtonAtIndex() later sends those bytes. The picture is thus the screen as it
 * was when sharing began, not when a service was chosen.
 */
#include "runs/RunScreenShare.h"

#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Log.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Screen.h"
#include "runs/RunPicture.h"
#include "runs/RunSharePicture.h"
#include "runs/SportShareSender.h"
#include "share/VTShareManager.h"

// The object is created inside a shared_ptr because doBtnShare() hands the sheet a weak pointer to
// it. Its owner has to keep it alive until the sheet is answered. The screen and the map are
// passed by reference and have to stay valid as long as it uses them.
std::shared_ptr<RunScreenShare> RunScreenShare::make(kit::ViewController& screen, kit::MapView& map) {
    return std::shared_ptr<RunScreenShare>(new RunScreenShare(screen, map));
}

void RunScreenShare::doBtnShare() {
    auto mapPicture = map_.takeSnapshot();
    auto screenPicture = ScreenShot();
    if (!mapPicture || !screenPicture) {
        kit::Log::line("run share: no picture to share");
        return;
    }
    // Called for its side effect of filling imageViewData; the returned image is not needed here.
    mergerImage(*mapPicture, *screenPicture);
    kit::ActionSheet::make(SportShareSender::sheetTitle, weak_from_this(), SportShareSender::cancelTitle, "",
                           SportShareSender::serviceTitles())
        ->showInView();
}

std::shared_ptr<kit::Image> RunScreenShare::ScreenShot() {
    return RunPicture::screenShot(*screen_.view());
}

std::shared_ptr<kit::Image> RunScreenShare::mergerImage(const kit::Image& mapPicture,
                                                        const kit::Image& screenPicture) {
    auto merged = RunSharePicture::merge(mapPicture, screenPicture, screen_.view()->frame().size,
                                         kit::Screen::mainScreen().width());
    imageViewData = RunSharePicture::jpeg(*merged);
    return merged;
}

void RunScreenShare::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    VTShareManager& manager = *VTShareManager::defaultVTShareManager();
    // The index is compared with SportShareSender's constants, so these have to keep the order of
    // serviceTitles(). Any other index sends nothing.
    switch (buttonIndex) {
        case SportShareSender::WeChatTimeline:
            // The scene has to be set before the send, which reads it from the member.
            m_shearScene = kit::WeChatMessageRequest::sceneTimeline;
            sendImageContentToWx();
            break;
        case SportShareSender::WeChatFriend:
            m_shearScene = kit::WeChatMessageRequest::sceneSession;
            sendImageContentToWx();
            break;
        case SportShareSender::QQ:
            manager.sendContentToQQ(nullptr, imageViewData, VTShareImage);
            break;
        case SportShareSender::Weibo:
            manager.shareToSina(nullptr, imageViewData, screen_, VTShareImage);
            break;
        default:
            break;
    }
}

void RunScreenShare::sendImageContentToWx() {
    kit::WeChatMessageRequest request;
    // False marks the request as a media message rather than plain text.
    request.bText = false;
    request.scene = m_shearScene;
    request.message.media = kit::WeChatMediaMessage::Media::Image;
    request.message.imageData = imageViewData;
    // Only the JPEG bytes were kept, so they are decoded again to make the thumbnail. If that
    // fails, the request still goes out, without a thumbnail.
    auto picture = kit::JpegCodec::decode(reinterpret_cast<const std::uint8_t*>(imageViewData.data()),
                                          imageViewData.size());
    if (picture) {
        const kit::Size size = picture->size();
        // A third in each direction: 1242 by 2208 becomes 414 by 736.
        auto thumbnail =
            RunSharePicture::thumbnailWithImageWithoutScale(picture, {size.width / 3, size.height / 3});
        request.message.thumbData = RunSharePicture::jpeg(*thumbnail);
    }
    kit::WeChatClient::shared().sendReq(request);
}
