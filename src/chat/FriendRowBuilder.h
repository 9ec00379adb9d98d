#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/ui/Color.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/TableViewCell.h"

// Builds the rows of the friend lists in code: each use of a cell empties its content and adds
// named controls again.
class FriendRowBuilder {
  public:
    struct Font {
        const char* name;
        double size;
    };

    explicit FriendRowBuilder(kit::TableViewCell& cell);

    static kit::Rect centred(double centreX, double centreY, double width, double height) {
        return kit::Rect::make(centreX - width / 2, centreY - height / 2, width, height);
    }

    std::shared_ptr<kit::ImageView> image(const std::string& name, kit::Rect frame,
                                          const std::string& picture);
    // The person's head from the URL, corners rounded by `cornerRatio` of its width.
    std::shared_ptr<kit::ImageView> head(kit::Rect frame, const kit::Value& url, double cornerRatio);
    // A one-line label sized to its text within the bounds, tail truncated.
    std::shared_ptr<kit::Label> fittedLabel(const std::string& name, kit::Point origin, kit::Size bounds,
                                            const kit::Value& text, Font font);
    std::shared_ptr<kit::Label> label(const std::string& name, kit::Rect frame, const kit::Value& text,
                                      Font font, kit::Color color);
    // "female" when the sex is "0", else "male".
    std::shared_ptr<kit::ImageView> sex(kit::Rect frame, const kit::Value& userSex);
    // The selected look of every friend row.
    void selectedBackground();

  private:
    kit::TableViewCell& cell_;
    kit::View& content_;
    kit::SceneBuilder<kit::TableViewCell> scene_;
};
