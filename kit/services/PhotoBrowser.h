#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/ui/ViewController.h"

namespace kit {

// One picture of a photo browser: its number and the URL of its full-size picture.
struct BrowsedPhoto {
    std::int64_t photoId = 0;
    std::string url;
};

// The full-screen photo browser, presented over the screen whose picture was tapped. Headless:
// it keeps what it was given; the person pages with showPhotoAtIndex and leaves through its done
// button (`doneButton`), at the top right of the screen.
class PhotoBrowser : public ViewController {
  public:
    explicit PhotoBrowser(std::vector<BrowsedPhoto> photos) : photos_(std::move(photos)) {}

    std::string className() const override { return "PhotoBrowser"; }
    void loadView() override;

    // Whether the save button shows.
    bool displayActionButton = false;
    // Grows from the tapped picture rather than sliding in.
    bool zoomPresentation = false;

    const std::vector<BrowsedPhoto>& photos() const { return photos_; }
    // An index past the last photo shows the last one; an empty browser stays at 0.
    void setCurrentPhotoIndex(std::size_t index);
    std::size_t currentPhotoIndex() const { return current_; }
    const BrowsedPhoto* currentPhoto() const;

    // Dismisses the browser.
    void done();

  private:
    std::vector<BrowsedPhoto> photos_;
    std::size_t current_ = 0;
};

}  // namespace kit
