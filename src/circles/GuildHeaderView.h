#pragma once

#include <functional>
#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

// The picture header of the circle home and the creation form: the background picture across
// the width, the logo in the middle and two text lines under it. A tap on either picture is
// reported with the picture's tag.
class GuildHeaderView : public kit::View {
  public:
    static constexpr int backgroundTag = 1000;
    static constexpr int logoTag = 1001;
    static constexpr double logoSide = 80;
    using TapBlock = std::function<void(int tag)>;

    using kit::View::View;

    // Laid out for a screen `width` wide.
    static std::shared_ptr<GuildHeaderView> make(double width, TapBlock tapped);

    std::shared_ptr<kit::ImageView> guildBackImg;
    std::shared_ptr<kit::ImageView> guildHead;
    // The upper line (the circle's id) and the lower one (its name).
    std::shared_ptr<kit::Label> iDLabel;
    std::shared_ptr<kit::Label> nameLab;

  private:
    void addTappablePicture(const std::shared_ptr<kit::ImageView>& picture, const TapBlock& tapped);
};
