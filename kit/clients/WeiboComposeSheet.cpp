/*
 * Collects the title, text, pictures and links of a Weibo share and shows them as a front dialog
 * until finish ends it. WeiboService is told when a sheet appears and goes, and present asks it
 * first so that two never stand in front together. Content has to be added before present, which
 * journals it and fills in the dialog's texts.
 */
#include "kit/clients/WeiboComposeSheet.h"

#include "kit/clients/ClientJournal.h"
#include "kit/clients/WeiboService.h"
#include "kit/foundation/Log.h"
#include "kit/ui/DialogPanel.h"
#include "kit/ui/View.h"

namespace kit {

bool WeiboComposeSheet::isAvailable() {
    return WeiboService::shared().isAvailable();
}

std::shared_ptr<WeiboComposeSheet> WeiboComposeSheet::make() {
    return std::shared_ptr<WeiboComposeSheet>(new WeiboComposeSheet());
}

bool WeiboComposeSheet::setInitialText(const std::string& text) {
    // The journal line and the dialog message are taken in present, so text changed afterwards
    // would match neither.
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

bool WeiboComposeSheet::present() {
    if (WeiboService::shared().presentedSheet()) {
        Log::line("a Weibo sheet is in front already: another is not presented");
        return false;
    }
    presented_ = true;
    std::string urls;
    for (const std::string& url : urls_) {
        // Links are joined with a space into one journal field.
        urls += (urls.empty() ? "" : " ") + url;
    }
    ClientJournal::shared().record("weibo share " + ClientJournal::quotedField("title", title_.text()) + " " +
                                       ClientJournal::quotedField("text", initialText_) + " " +
                                       ClientJournal::quotedField("url", urls),
                                   images_);
    // shared_from_this comes from the base class, so the pointer is cast back to the sheet type.
    // It needs a shared owner, which make() provides.
    auto self = std::static_pointer_cast<WeiboComposeSheet>(shared_from_this());
    WeiboService::shared().sheetPresented(self);
    FrontDialog::title = title_.text();
    message = initialText_;
    show();
    return true;
}

bool WeiboComposeSheet::finish(Result result) {
    if (!presented_) {
        return false;
    }
    // The sheet is fully taken down before the handler runs, so the handler may present a sheet
    // again, and a second finish from within it returns false.
    presented_ = false;
    WeiboService::shared().sheetDismissed(this);
    dismiss();
    if (completionHandler_) {
        completionHandler_(result);
    }
    return true;
}

std::shared_ptr<View> WeiboComposeSheet::makeView(Size screen) const {
    constexpr double margin = 16;
    // A screen 320 wide gives a panel of 288, placed 16 from the left edge. Pictures are not
    // drawn.
    DialogPanel panel(screen.width - 2 * margin);
    panel.addText(FrontDialog::title, 17, true, Color::black(), 14);
    panel.addText(message, 15, false, Color::black(), 14);
    for (const std::string& url : urls_) {
        panel.addText(url, 13, false, DialogPanel::buttonBlue, 10);
    }
    std::shared_ptr<View> box = panel.finish();
    box->setFrame(Rect::make(margin, 80, screen.width - 2 * margin, box->frame().size.height));
    std::shared_ptr<View> shown = dimmedScreen(screen);
    shown->addSubview(box);
    return shown;
}

}  // namespace kit
