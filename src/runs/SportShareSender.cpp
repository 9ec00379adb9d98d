/*
 * Copies the server's share reply into a share record and hands it, with the preview picture, to
 * the share manager's method for the chosen service.
 */
#include "runs/SportShareSender.h"

#include "net/UserTexts.h"
#include "share/VTShareManager.h"

// The titles stand in Style order, so position 2 is QQ in both. A new service needs its title
// here, a Style value, a higher serviceCount and a case in send, changed together.
std::vector<std::string> SportShareSender::serviceTitles() {
    return {UserTexts::shareToMoments, UserTexts::shareToWeChatFriend, UserTexts::shareToQQ,
            UserTexts::shareToWeibo};
}

void SportShareSender::send(std::int32_t style, const SportShareInfo& reply, const std::string& imageData,
                            kit::ViewController& presenter) {
    // A local passed by pointer: a manager method that works on after returning needs its own
    // copy, as shareToSina takes.
    ZQShareInfo info;
    info.shareTitle = reply.title;
    info.shareDetail = reply.desc;
    info.picUrl = reply.pic;
    info.url = reply.url;
    VTShareManager& manager = *VTShareManager::defaultVTShareManager();
    switch (style) {
        case WeChatTimeline:
            manager.sendContentToWXSceneTimeline(&info, imageData, VTShareWebPage);
            break;
        case WeChatFriend:
            manager.sendContentToWXSceneSession(&info, imageData, VTShareWebPage);
            break;
        case QQ:
            manager.sendContentToQQ(&info, imageData, VTShareWebPage);
            break;
        case Weibo:
            manager.shareToSina(&info, imageData, presenter, VTShareWebPage);
            break;
        // A style outside 0 to 3 shares nothing and tells no one.
        default:
            break;
    }
}
