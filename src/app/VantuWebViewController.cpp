/*
 * Fills the screen with a web view and loads one page into it, bypassing the caches. The web view
 * is made in loadView and must already be in place when viewDidLoad sends the request.
 */
#include "app/VantuWebViewController.h"

#include "kit/foundation/Settings.h"
#include "kit/ui/Screen.h"
#include "kit/ui/URLCache.h"

void VantuWebViewController::loadView() {
    kit::ViewController::loadView();
    auto page =
        kit::View::named("webView", kit::View::make<kit::WebView>(kit::Screen::mainScreen().bounds()));
    view()->addSubview(page);
    webView = page;
}

void VantuWebViewController::viewDidLoad() {
    // Empties the cache the whole app shares, not just this page's entry.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    auto page = webView.lock();
    kit::WebRequest request;
    request.url = kit::Settings::shared().text("makerSite.baseUrl") + pagePath;
    request.cachePolicy = kit::WebRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.timeoutInterval = 15;
    request.headers["Cache-Control"] = "no-cache";
    page->scalesPageToFit = true;
    page->loadRequest(request);
}
