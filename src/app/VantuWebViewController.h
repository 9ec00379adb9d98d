#pragma once

#include <memory>

#include "kit/ui/ViewController.h"
#include "kit/ui/WebView.h"

// Shows the one fixed information page of the maker's web site.
class VantuWebViewController : public kit::ViewController {
  public:
    static constexpr const char* pagePath = "/vt/hdxq.html";

    void loadView() override;
    void viewDidLoad() override;

    // Owned by the screen's view.
    std::weak_ptr<kit::WebView> webView;
};
