#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Image.h"

// The pictures a compose screen has picked: the upright pictures to show and their JPEG data to
// upload, always in step. The composer keeps the user's own for that user's next composer, in
// the process's memory only; a post screen's reply pictures go with its draft (Draft).
class PickedPictures {
  public:
    static constexpr double jpegQuality = 0.3;

    // The composer's pictures of that user: another user's are dropped, never offered.
    static std::shared_ptr<PickedPictures> forComposer(const std::string& userId);

    // Turns the picture upright and keeps it with its JPEG data.
    void add(const std::shared_ptr<kit::Image>& picture);
    // Out of range: nothing happens.
    void removeAt(std::size_t index);
    // Takes away each of these pictures that is still held, wherever it stands now.
    void remove(const std::vector<std::shared_ptr<kit::Image>>& pictures);
    void clear();

    std::size_t size() const { return images_.size(); }
    bool empty() const { return images_.empty(); }
    const std::vector<std::shared_ptr<kit::Image>>& images() const { return images_; }
    const std::vector<std::string>& jpegs() const { return jpegs_; }

  private:
    std::vector<std::shared_ptr<kit::Image>> images_;
    std::vector<std::string> jpegs_;
};
