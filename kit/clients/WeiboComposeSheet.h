#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {

// The platform's sharing sheet for Sina Weibo. Once presented it takes no more content; the
// person (a test or the simulator) ends it with finish().
class WeiboComposeSheet : public std::enable_shared_from_this<WeiboComposeSheet> {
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
    void present();
    // False when the sheet is not on screen.
    bool finish(Result result);

    const kit::Value& title() const { return title_; }
    const std::string& initialText() const { return initialText_; }
    const std::vector<std::string>& images() const { return images_; }
    const std::vector<std::string>& urls() const { return urls_; }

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
