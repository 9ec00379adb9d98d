#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Image.h"
#include "kit/ui/View.h"

namespace kit {

// Shows one picture: set directly, by bundle name, or from a web address through the shared
// web image loader with a placeholder until the picture arrives.
class ImageView : public View {
  public:
    using Completion = std::function<void(std::shared_ptr<Image>)>;

    using View::View;
    std::string kind() const override { return "image"; }
    // The bundle name of the picture, else its web address.
    std::string displayText() const override;

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    void setImageNamed(const std::string& name) { setImage(Image::named(name)); }
    // Shows the placeholder now and the loaded picture when it comes (a failure keeps the
    // placeholder); `done` gets the picture or nullptr. A later call wins over an earlier load.
    void setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder, Completion done = {});
    const std::string& imageURL() const { return url_; }

    std::shared_ptr<Image> highlightedImage;

    // Where the picture stands in the bounds for the content mode.
    static Rect placedRect(Size picture, const Rect& bounds, ContentMode mode);

  protected:
    void drawContent(GraphicsContext& context) const override;

  private:
    std::shared_ptr<Image> image_;
    std::string url_;
    std::uint64_t loadGeneration_ = 0;
};

}  // namespace kit
