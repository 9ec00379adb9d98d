#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/FrontDialog.h"

namespace kit {

// The platform's sharing sheet for Sina Weibo. Once presented it stands in front of the window
// as the other sheets do, takes no more content, and the person (a test or the simulator) ends it
// with finish(); it has no buttons of its own to answer.
class WeiboComposeSheet : public FrontDialog {
  public:
    enum class Result { Cancelled, Done };

    static bool isAvailable();
    static std::shared_ptr<WeiboComposeSheet> make();

    void setTitle(kit::Value title) { title_ = std::move(title); }
    bool setInitialText(const std::string& text);
    bool addImage(const std::string& jpegData);
    bool addURL(const std::string& url);
    void setCompletionHandler(std::function<void(Result)> handler) {
        completionHandler_ = std::move(handler);
    }
    // False, and nothing shown, while another Weibo sheet stands in front: one at a time.
    bool present();
    // False when the sheet is not on screen.
    bool finish(Result result);

    std::string kind() const override { return "Weibo sheet"; }
    std::vector<std::string> buttonTitles() const override { return {}; }
    int cancelButtonIndex() const override { return -1; }
    // The screen dimmed under a panel of the title, the text and the link.
    std::shared_ptr<View> makeView(Size screen) const override;

    const kit::Value& title() const { return title_; }
    const std::string& initialText() const { return initialText_; }
    const std::vector<std::string>& images() const { return images_; }
    const std::vector<std::string>& urls() const { return urls_; }

  protected:
    void notifyClicked(int /*buttonIndex*/) override {}

  private:
    WeiboComposeSheet() = default;

    kit::Value title_;
    std::string initialText_;
    std::vector<std::string> images_;
    std::vector<std::string> urls_;
    std::function<void(Result)> completionHandler_;
    bool presented_ = false;
};

}  // namespace kit
