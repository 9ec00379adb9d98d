/*
 * Turns a share record and a picture into the message that each outside service takes, and passes
 * it to that service's client. The WeChat and QQ paths check that the application is installed,
 * then build and send the request within the call. The Weibo path first asks for account access
 * and goes on later on the main loop, where shareToWeibo presents a compose sheet.
 */
#include "share/VTShareManager.h"

#include <optional>
#include <vector>

#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/clients/WeiboAccountStore.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/AlertView.h"
#include "net/UserTexts.h"

namespace {

void showAlert(const std::string& title, const std::string& message) {
    kit::AlertView::make(title, message, {}, UserTexts::confirm)->show();
}

// Lets the senders work with a null record: each field then reads as an empty value and nothing is
// dereferenced. The member pointer picks the field, so one helper serves title, detail and link.
kit::Value fieldOf(const ZQShareInfo* info, kit::Value ZQShareInfo::*field) {
    return info ? info->*field : kit::Value();
}

}  // namespace

std::shared_ptr<VTShareManager> VTShareManager::defaultVTShareManager() {
    // The constructor is private, so std::make_shared cannot reach it, while this lambda inside a
    // member can. The instance must be owned by a shared_ptr, or weak_from_this in shareToSina
    // would give an empty pointer.
    static kit::ProcessLocal<std::shared_ptr<VTShareManager>> manager(
        [] { return std::shared_ptr<VTShareManager>(new VTShareManager()); });
    (*manager)->setQQId();
    return *manager;
}

// Making the client registers the QQ app id with the QQ library.
void VTShareManager::setQQId() {
    // Held in a member so the client lives on after this call; the one from the call before is
    // released.
    qqClient = kit::QQOAuth::make(kit::Settings::shared().text("qq.appId"), nullptr);
}

bool VTShareManager::checkWX() {
    if (kit::WeChatClient::shared().isWXAppInstalled()) {
        return true;
    }
    showAlert("需要先安装微信", "");
    return false;
}

bool VTShareManager::checkQQ() {
    if (kit::QQClient::shared().isQQInstalled()) {
        return true;
    }
    showAlert("需要先安装QQ", "");
    return false;
}

void VTShareManager::sendContentToWXSceneSession(const ZQShareInfo* info, const std::string& imageData,
                                                 VTShareEnum kind) {
    sendContentToWX(info, imageData, kind, kit::WeChatMessageRequest::sceneSession);
}

void VTShareManager::sendContentToWXSceneTimeline(const ZQShareInfo* info, const std::string& imageData,
                                                  VTShareEnum kind) {
    sendContentToWX(info, imageData, kind, kit::WeChatMessageRequest::sceneTimeline);
}

// The common path of both WeChat targets, which differ only in the scene. The installation check
// comes first, so its alert appears even for a kind that would send nothing.
void VTShareManager::sendContentToWX(const ZQShareInfo* info, const std::string& imageData, VTShareEnum kind,
                                     std::int32_t targetScene) {
    if (!checkWX()) {
        return;
    }
    // Stored before the kind is checked, so it changes even when nothing is sent, but not when
    // WeChat is missing.
    scene = targetScene;
    if (kind != VTShareImage && kind != VTShareWebPage) {
        return;
    }
    kit::WeChatMessageRequest request;
    // Marks the request as a media message, not plain text.
    request.bText = false;
    request.scene = scene;
    request.message.title = fieldOf(info, &ZQShareInfo::shareTitle);
    request.message.description = fieldOf(info, &ZQShareInfo::shareDetail);
    if (kind == VTShareWebPage) {
        // For a web page the picture is only the thumbnail, and it comes from imageData, not from
        // the record's picUrl. For a picture share the same bytes are the content.
        request.message.thumbData = imageData;
        request.message.media = kit::WeChatMediaMessage::Media::Webpage;
        request.message.webpageUrl = fieldOf(info, &ZQShareInfo::url);
        if (!kit::WeChatClient::shared().sendReq(request)) {
            kit::Log::line("授权失败");
        }
        return;
    }
    request.message.media = kit::WeChatMediaMessage::Media::Image;
    request.message.imageData = imageData;
    kit::WeChatClient::shared().sendReq(request);
}

void VTShareManager::sendContentToQQ(const ZQShareInfo* info, const std::string& imageData,
                                     VTShareEnum kind) {
    // checkQQ stands first, so a missing QQ raises its alert whatever the kind.
    if (!checkQQ() || (kind != VTShareImage && kind != VTShareWebPage)) {
        return;
    }
    kit::QQShareMessage message;
    message.title = fieldOf(info, &ZQShareInfo::shareTitle);
    message.description = fieldOf(info, &ZQShareInfo::shareDetail);
    // Set for both kinds; a picture share carries the same bytes a second time as its data.
    message.previewImageData = imageData;
    if (kind == VTShareWebPage) {
        message.kind = kit::QQShareMessage::Kind::Url;
        message.url = fieldOf(info, &ZQShareInfo::url);
        message.targetContentType = kit::QQShareMessage::targetNews;
    } else {
        message.kind = kit::QQShareMessage::Kind::Image;
        message.data = imageData;
    }
    kit::QQClient::shared().sendReq(message);
}

// Runs in three steps: look for an account, ask for access, then, back on the main loop, open the
// sheet. The sheet needs access granted, an account known at the start, and the manager and the
// screen both still alive.
void VTShareManager::shareToSina(const ZQShareInfo* info, const std::string& imageData,
                                 kit::ViewController& controller, VTShareEnum kind) {
    kit::WeiboAccountStore store;
    // Read before access is asked for and carried into the answer, which does not look again.
    bool knowsAccount = !store.accountsWithSinaWeiboType().empty();
    // The alert does not end the call: access is still asked for, so a refusal brings a second
    // alert.
    if (!knowsAccount) {
        showAlert("未获取到新浪微博信息，请检查是否安装此应用,或是否已对此应用授权", "");
    }
    // The answer comes on another thread; the rest runs on the main loop with its own copies.
    std::optional<ZQShareInfo> record = info ? std::optional<ZQShareInfo>(*info) : std::nullopt;
    // Weak, so that waiting for the user's answer keeps neither the manager nor a closed screen
    // alive. If either is gone by then, the share is dropped without a message.
    std::weak_ptr<VTShareManager> weakSelf = weak_from_this();
    std::weak_ptr<kit::ViewController> presenter = controller.weak_from_this();
    // Capture by value copies the string behind the imageData reference, which may no longer exist
    // when the answer comes. The manager is reached through self, so no raw this is captured.
    store.requestAccessToSinaWeiboAccounts([=](bool granted) {
        kit::RunLoop::main().post([=] {
            if (!granted) {
                showAlert("您未对微博授权,请授权后再进行分享", "");
                return;
            }
            // The locked pointers keep the manager and the screen alive until shareToWeibo
            // returns.
            auto self = weakSelf.lock();
            auto screen = presenter.lock();
            if (knowsAccount && self && screen) {
                // Points into the closure's own copy and holds for this call only; an absent
                // record is passed on as null.
                self->shareToWeibo(record ? &*record : nullptr, imageData, *screen, kind);
            }
        });
    });
}

void VTShareManager::shareToWeibo(const ZQShareInfo* info, const std::string& imageData,
                                  kit::ViewController& /*controller*/, VTShareEnum kind) {
    if (!kit::WeiboComposeSheet::isAvailable()) {
        return;
    }
    // The member keeps the sheet alive after this call, until the next share replaces it.
    slComposerSheet = kit::WeiboComposeSheet::make();
    // A picture takes its link from the weibo.siteUrl setting, as its record may be null; a web
    // page takes the link of its record.
    if (kind == VTShareImage) {
        slComposerSheet->setInitialText(fieldOf(info, &ZQShareInfo::shareDetail).text());
        slComposerSheet->addImage(imageData);
        slComposerSheet->addURL(kit::Settings::shared().text("weibo.siteUrl"));
    } else if (kind == VTShareWebPage) {
        slComposerSheet->setTitle(fieldOf(info, &ZQShareInfo::shareTitle));
        slComposerSheet->setInitialText(fieldOf(info, &ZQShareInfo::shareDetail).text());
        slComposerSheet->addImage(imageData);
        slComposerSheet->addURL(fieldOf(info, &ZQShareInfo::url).text());
    }
    // The handler captures nothing, so the sheet held by the manager does not refer back to it. A
    // result other than Done, such as a cancelled sheet, shows no alert.
    slComposerSheet->setCompletionHandler([](kit::WeiboComposeSheet::Result result) {
        if (result == kit::WeiboComposeSheet::Result::Done) {
            showAlert("分享成功", "");
        }
    });
    // Comes last, so the content and the handler are in place before the user can act on the
    // sheet.
    slComposerSheet->present();
}
