#include "circles/GuildHeaderView.h"

#include "kit/ui/TapGestureRecognizer.h"

namespace {

constexpr double headerRatio = 0.75;
constexpr double logoCenterRatio = 0.375;
constexpr double logoRaise = 30;
constexpr double logoCornerRadius = 5;
constexpr double idLineGap = 20;
constexpr double nameLineGap = 15;

}  // namespace

std::shared_ptr<GuildHeaderView> GuildHeaderView::make(double width, TapBlock tapped) {
    auto header = kit::View::make<GuildHeaderView>(kit::Rect::make(0, 0, width, headerRatio * width));

    header->guildBackImg = kit::View::named("guildBackImg", kit::View::make<kit::ImageView>(header->frame()));
    header->guildBackImg->contentMode = kit::View::ContentMode::ScaleAspectFill;
    header->guildBackImg->clipsToBounds = true;
    header->guildBackImg->tag = backgroundTag;
    header->addTappablePicture(header->guildBackImg, tapped);

    header->guildHead = kit::View::named("guildHead", kit::View::make<kit::ImageView>());
    header->guildHead->setBounds(kit::Rect::make(0, 0, logoSide, logoSide));
    header->guildHead->setCenter({width / 2, logoCenterRatio * width - logoRaise});
    header->guildHead->cornerRadius = logoCornerRadius;
    header->guildHead->clipsToBounds = true;
    header->guildHead->tag = logoTag;
    header->addTappablePicture(header->guildHead, tapped);

    header->iDLabel = whiteLine("iDLabel", 14, width, 10, header->guildHead->frame().maxY() + idLineGap);
    header->addSubview(header->iDLabel);
    header->nameLab = whiteLine("nameLab", 15, width, 20, header->iDLabel->frame().maxY() + nameLineGap);
    header->addSubview(header->nameLab);
    return header;
}

void GuildHeaderView::addTappablePicture(const std::shared_ptr<kit::ImageView>& picture,
                                         const TapBlock& tapped) {
    picture->userInteractionEnabled = true;
    const int tag = picture->tag;
    picture->addGestureRecognizer(
        kit::TapGestureRecognizer::make("tapGuildImagView:", [tapped, tag](kit::TapGestureRecognizer&) {
            if (tapped) {
                tapped(tag);
            }
        }));
    addSubview(picture);
}

std::shared_ptr<kit::Label> GuildHeaderView::whiteLine(const std::string& name, double fontSize, double width,
                                                       double height, double centerY) {
    auto label = kit::View::named(name, kit::View::make<kit::Label>());
    label->setBounds(kit::Rect::make(0, 0, width, height));
    label->setCenter({width / 2, centerY});
    label->fontSize = fontSize;
    label->textColor = kit::Color::white();
    label->textAlignment = kit::TextAlignment::Center;
    return label;
}
