#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Image.h"
#include "kit/ui/View.h"
#include "kit/ui/WebImageLoader.h"

namespace kit {

// Shows one picture: set directly, by bundle name, or from a web address through the shared
// web image loader with a placeholder until the picture arrives. Inside a table cell, the load
// waits until the cell wants its pictures: not while it is being configured or measured outside
// a table, nor while it stands far from the table's viewport. A load ends with the view that asked
// for it: a newer picture, the cell going far or handed back, and the view's end cancel it.
class ImageView : public View {
  public:
    using Completion = std::function<void(std::shared_ptr<Image>)>;

    // As on the phone, a picture lets touches through unless told otherwise.
    explicit ImageView(Rect frame = {}) : View(frame) { userInteractionEnabled = false; }
    ~ImageView() override;
    std::string kind() const override { return "image"; }
    // The bundle name of the picture, else the web address it shows: empty for a picture set
    // directly.
    std::string displayText() const override;

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    void setImageNamed(const std::string& name) { setImage(Image::named(name)); }
    // Shows the placeholder now and the loaded picture when it comes (a failure keeps the
    // placeholder); `done` gets the picture or nullptr. A later call cancels an earlier load.
    void setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder, Completion done = {});
    const std::string& imageURL() const { return url_; }
    // Whether the picture of the web address waits for its cell.
    bool isLoadPending() const { return urlLoad_ == UrlLoad::Waiting; }
    // Starts the load that waited for the cell; nothing when none waits.
    void startPendingLoad();
    // The cell went far from view: the placeholder is shown again and the picture waits for the
    // cell to come near (from the loader's memory, or fetched again). The completion is not
    // called a second time.
    void putPictureAway();

    std::shared_ptr<Image> highlightedImage;

    // Where the picture stands in the bounds for the content mode.
    static Rect placedRect(Size picture, const Rect& bounds, ContentMode mode);

  protected:
    void drawContent(GraphicsContext& context) const override;

  private:
    enum class UrlLoad { None, Waiting, Started };

    bool awaitsItsCell() const;
    void startLoad(Completion done);

    std::shared_ptr<Image> image_;
    UrlLoad urlLoad_ = UrlLoad::None;
    std::shared_ptr<Image> placeholder_;
    Completion pendingDone_;
    std::string url_;
    WebImageLoader::Ticket load_;
};

}  // namespace kit
