/*
 * Lays out the picture header from the screen width alone and reports taps by picture tag. make
 * places the parts from top to bottom, and each text line takes its position from the frame of the
 * part above it, so that order has to stay. Both pictures go through addTappablePicture, which
 * joins them to the view and to the caller's block.
 */
#include "circles/GuildHeaderView.h"

#include "kit/ui/SceneBuilder.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace {

constexpr double headerRatio = 0.75;
constexpr double logoCenterRatio = 0.375;
constexpr double logoRaise = 30;
constexpr double logoCornerRadius = 5;
constexpr double idLineGap = 20;
constexpr double nameLineGap = 15;

// A white line of text across the header, centred on `centerY`.
void layOutWhiteLine(kit::Label& label, double fontSize, double width, double height, double centerY) {
    label.setBounds(kit::Rect::make(0, 0, width, height));
    label.setCenter({width / 2, centerY});
    label.fontSize = fontSize;
    label.textColor = kit::Color::white();
    label.textAlignment = kit::TextAlignment::Center;
}

}  // namespace

std::shared_ptr<GuildHeaderView> GuildHeaderView::make(double width, TapBlock tapped) {
    auto header = kit::View::make<GuildHeaderView>(kit::Rect::make(0, 0, width, headerRatio * width));

    header->guildBackImg = kit::View::named("guildBackImg", kit::View::make<kit::ImageView>(header->frame()));
    header->guildBackImg->contentMode = kit::View::ContentMode::ScaleAspectFill;
    header->guildBackImg->clipsToBounds = true;
    header->guildBackImg->tag = backgroundTag;
    // The tag has to be set by now, as addTappablePicture reads it. The logo is added later and so
    // lies over the background.
    header->addTappablePicture(header->guildBackImg, tapped);

    header->guildHead = kit::View::named("guildHead", kit::View::make<kit::ImageView>());
    header->guildHead->setBounds(kit::Rect::make(0, 0, logoSide, logoSide));
    // For a width of 320 the header is 240 high and the logo's centre is at 0.375 * 320 - 30 = 90,
    // so it spans 50 to 130. The id line is then centred at 150 and the name line at 155 + 15 =
    // 170.
    header->guildHead->setCenter({width / 2, logoCenterRatio * width - logoRaise});
    header->guildHead->cornerRadius = logoCornerRadius;
    header->guildHead->clipsToBounds = true;
    header->guildHead->tag = logoTag;
    header->addTappablePicture(header->guildHead, tapped);

    kit::SceneBuilder scene(*header, *header);
    header->iDLabel = scene.shared(scene.label("iDLabel", {}));
    layOutWhiteLine(*header->iDLabel, 14, width, 10, header->guildHead->frame().maxY() + idLineGap);
    header->nameLab = scene.shared(scene.label("nameLab", {}));
    layOutWhiteLine(*header->nameLab, 15, width, 20, header->iDLabel->frame().maxY() + nameLineGap);
    return header;
}

void GuildHeaderView::addTappablePicture(const std::shared_ptr<kit::ImageView>& picture,
                                         const TapBlock& tapped) {
    picture->userInteractionEnabled = true;
    const int tag = picture->tag;
    picture->addGestureRecognizer(
        kit::TapGestureRecognizer::make("tapGuildImagView:", [tapped, tag](kit::TapGestureRecognizer&) {
            // Calling an empty std::function would throw.
            if (tapped) {
                tapped(tag);
            }
        }));
    addSubview(picture);
}
