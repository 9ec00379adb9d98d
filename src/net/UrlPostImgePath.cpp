/*
 * Sends one ready-made command as soon as it is created and translates the server's reply code
 * into a toast, a file name and an error for the block. The transport calls back either
 * NetWorkFinished() or NetWorkTimeoutWithConnectId(), and refusals read from a reply go through
 * refuse().
 */
#include "net/UrlPostImgePath.h"

#include "net/ReplyCode.h"
#include "net/ToastHook.h"
#include "net/UserTexts.h"
#include "net/ZQObjectReflectToCategory.h"
#include "records/VTPostInfo.h"

std::shared_ptr<UrlPostImgePath> UrlPostImgePath::initWithPostUrl(std::string_view command,
                                                                  ReplyContext context) {
    std::shared_ptr<UrlPostImgePath> sender(new UrlPostImgePath());
    sender->postConnect_ = UseUrlConnect::initConnecWithRequestXml(
        command, std::nullopt, sender, std::string(connectId), std::move(context));
    // Must precede connect(), which takes hold of the object there; the transport's delegate
    // reference is only weak.
    sender->postConnect_->holdWhileInFlight(sender);
    sender->postConnect_->connect();
    return sender;
}

void UrlPostImgePath::NetWorkFinished(const kit::Value& result, const std::string& replyConnectId) {
    if (replyConnectId != connectId) {
        return;
    }
    VTPostInfo info;
    ZQObjectReflectToCategory::getObjectData(info, result);
    // The block's error codes are not the server's: 1 and unlisted codes both become error 2 and
    // differ only in the toast, while 2 becomes error 3.
    switch (ReplyCode::of(info.rt)) {
        case 0:
            if (urlPostImgePathBlock_) {
                urlPostImgePathBlock_(
                    info.fileName.isNil() ? std::nullopt : std::optional(info.fileName.text()),
                    ZQError::success());
            }
            break;
        case 1:
            refuse(UserTexts::uploadFailed, {UserTexts::serverUnreachable, 2});
            break;
        case 2:
            refuse("未获取到用户信息", {"用户信息错误", 3});
            break;
        default:
            // A code the server should not send is a refusal too, told to the user.
            refuse(UserTexts::systemBusy, {UserTexts::serverUnreachable, 2});
            break;
    }
}

// Without a block a refusal is silent, toast included, whereas a time-out shows its toast either
// way. The toast comes before the block runs.
void UrlPostImgePath::refuse(const std::string& toast, ZQError error) {
    if (!urlPostImgePathBlock_) {
        return;
    }
    if (!toast.empty()) {
        ToastHook::show(toast);
    }
    urlPostImgePathBlock_(std::nullopt, error);
}

void UrlPostImgePath::NetWorkTimeoutWithConnectId(const std::string& replyConnectId) {
    if (replyConnectId != connectId) {
        return;
    }
    ToastHook::show(UserTexts::networkWeak);
    if (urlPostImgePathBlock_) {
        urlPostImgePathBlock_(std::nullopt, ZQError::connectionFailure());
    }
}
