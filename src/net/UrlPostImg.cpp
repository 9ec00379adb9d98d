/*
 * Packs pictures into one multipart POST, sends it and reports the reply through the block. The
 * factory creates the transport, has setRequest() fill in its request and then connects; the
 * outcome comes back later through NetWorkFinished() or NetWorkTimeoutWithConnectId(). The block
 * is attached after the factory returns, and without one a failure is still toasted.
 */
#include "net/UrlPostImg.h"

#include "net/ReplyCode.h"
#include "net/ToastHook.h"
#include "net/UserTexts.h"
#include "net/ZQObjectReflectToCategory.h"
#include "records/ZQPostInfo.h"

std::shared_ptr<UrlPostImg> UrlPostImg::initWithImageData(std::vector<std::string> requestData,
                                                          ReplyContext context) {
    std::shared_ptr<UrlPostImg> uploader(new UrlPostImg(std::move(requestData)));
    uploader->postConnect_ = UseUrlConnect::initConnecWithRequestXml4(
        std::nullopt, uploader, std::string(connectId), std::move(context));
    // The hold, the time limit (60 s instead of the default 15 s) and the filled request must be
    // in place before connect(), which starts the timer and the transfer from them.
    uploader->postConnect_->holdWhileInFlight(uploader);
    uploader->postConnect_->requestTime = requestTime;
    uploader->setRequest(uploader->postConnect_->urlRequest);
    uploader->postConnect_->connect();
    return uploader;
}

std::string UrlPostImg::multipartBody() const {
    const std::string crlf = "\r\n";
    const std::string startLine = "--" + std::string(boundary);
    auto partHeader = [&](std::size_t index) {
        return startLine + crlf + "Content-Disposition: form-data; name=\"fileList\"; filename=\"" +
               std::to_string(index) + ".jpg\"" + crlf + "Content-Type: image/jpg" + crlf + crlf;
    };
    // An empty list still sends one empty part.
    std::string body = partHeader(0);
    if (!requestData_.empty()) {
        body += requestData_[0];
    }
    // The CRLF before each later part ends the picture ahead of it. Two pictures give 0.jpg, CRLF,
    // delimiter, 1.jpg, CRLF and the delimiter closed by "--".
    for (std::size_t i = 1; i < requestData_.size(); ++i) {
        body += crlf + partHeader(i) + requestData_[i];
    }
    return body + crlf + startLine + "--";
}

void UrlPostImg::setRequest(UrlRequest& request) const {
    request.method = "POST";
    request.body = multipartBody();
    request.setValue("Content-Type", "multipart/form-data; boundary=" + std::string(boundary));
    // Counts the bytes of the finished body, so the body must be assigned first.
    request.setValue("Content-Length", std::to_string(request.body.size()));
}

void UrlPostImg::NetWorkFinished(const kit::Value& result, const std::string& replyConnectId) {
    if (replyConnectId != connectId) {
        return;
    }
    ZQPostInfo info;
    ZQObjectReflectToCategory::getObjectData(info, result);
    const std::int64_t code = ReplyCode::of(info.rt);
    if (code == 0) {
        // A success may come without file names; the block then gets nothing together with error
        // 0.
        if (urlPostImgBlock_) {
            urlPostImgBlock_(info.fileNames.isNil() ? std::nullopt : std::optional(info.fileNames.text()),
                             ZQError::success());
        }
        return;
    }
    // A missing code or one the server should not send is a refusal too, told to the user.
    ToastHook::show(UserTexts::systemBusy);
    if (urlPostImgBlock_) {
        urlPostImgBlock_(std::nullopt, ZQError{"服务器忙", 2});
    }
}

void UrlPostImg::NetWorkTimeoutWithConnectId(const std::string& replyConnectId) {
    if (replyConnectId != connectId) {
        return;
    }
    ToastHook::show(UserTexts::networkWeak);
    if (urlPostImgBlock_) {
        urlPostImgBlock_(std::nullopt, ZQError::connectionFailure());
    }
}
