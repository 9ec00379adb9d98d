#include "kit/clients/WeiboComposeSheet.h"

#include "kit/clients/ClientJournal.h"
#include "kit/clients/WeiboService.h"

namespace kit {

bool WeiboComposeSheet::isAvailable() {
    return WeiboService::shared().isAvailable();
}

std::shared_ptr<WeiboComposeSheet> WeiboComposeSheet::make() {
    return std::shared_ptr<WeiboComposeSheet>(new WeiboComposeSheet());
}

bool WeiboComposeSheet::setInitialText(const std::string& text) {
    if (presented_) {
        return false;
    }
    initialText_ = text;
    return true;
}

bool WeiboComposeSheet::addImage(const std::string& jpegData) {
    if (presented_) {
        return false;
    }
    images_.push_back(jpegData);
    return true;
}

bool WeiboComposeSheet::addURL(const std::string& url) {
    if (presented_) {
        return false;
    }
    urls_.push_back(url);
    return true;
}

void WeiboComposeSheet::present() {
    presented_ = true;
    std::string urls;
    for (const std::string& url : urls_) {
        urls += (urls.empty() ? "" : " ") + url;
    }
    ClientJournal::shared().record("weibo share " + ClientJournal::quotedField("title", title_.text()) + " " +
                                       ClientJournal::quotedField("text", initialText_) + " " +
                                       ClientJournal::quotedField("url", urls),
                                   images_);
    WeiboService::shared().sheetPresented(shared_from_this());
}

bool WeiboComposeSheet::finish(Result result) {
    if (!presented_) {
        return false;
    }
    presented_ = false;
    WeiboService::shared().sheetDismissed(this);
    if (completionHandler_) {
        completionHandler_(result);
    }
    return true;
}

}  // namespace kit
