/*
 * Supplies the parts from which friend rows are put together. The constructor clears the cell's
 * content view, after which each method adds one named control and returns it, so that a caller
 * can place the next control by the frame of the last. Only the selected background is set on the
 * cell itself.
 */
#include "chat/FriendRowBuilder.h"

#include <algorithm>

#include "chat/PersonPageLink.h"

FriendRowBuilder::FriendRowBuilder(kit::TableViewCell& cell)
    : cell_(cell), content_(*cell.contentView()), scene_(cell, content_) {
    // Works on a copy of the subviews, since removing a view changes the list being walked.
    // Without the clearing, a reused cell would pile up the controls of earlier rows.
    auto old = content_.subviews();
    for (const auto& view : old) {
        view->removeFromSuperview();
    }
}

std::shared_ptr<kit::ImageView> FriendRowBuilder::image(const std::string& name, kit::Rect frame,
                                                        const std::string& picture) {
    kit::ImageView* view = scene_.add<kit::ImageView>(name, frame);
    view->setImageNamed(picture);
    return scene_.shared(view);
}

std::shared_ptr<kit::ImageView> FriendRowBuilder::head(kit::Rect frame, const kit::Value& url,
                                                       double cornerRatio) {
    auto view = scene_.shared(scene_.add<kit::ImageView>("headImage", frame));
    view->contentMode = kit::View::ContentMode::ScaleAspectFill;
    // The radius follows the width: 40 wide with a ratio of 0.1 gives 4. Clipping cuts the picture
    // to these corners and hides what the aspect fill pushes past the frame.
    view->cornerRadius = frame.width() * cornerRatio;
    view->clipsToBounds = true;
    PersonPageLink::showHead(view, url);
    return view;
}

std::shared_ptr<kit::Label> FriendRowBuilder::fittedLabel(const std::string& name, kit::Point origin,
                                                          kit::Size bounds, const kit::Value& text,
                                                          Font font) {
    // The label starts with no size because its text can be measured only once the font is set.
    // Within bounds of 100 by 50, a measured 140 by 20 becomes 100 by 20.
    auto view = label(name, kit::Rect::make(origin.x, origin.y, 0, 0), text, font, kit::Color::black());
    kit::Size measured = view->textSize(bounds.width);
    view->setFrame(kit::Rect::make(origin.x, origin.y, std::min(measured.width, bounds.width),
                                   std::min(measured.height, bounds.height)));
    return view;
}

std::shared_ptr<kit::Label> FriendRowBuilder::label(const std::string& name, kit::Rect frame,
                                                    const kit::Value& text, Font font, kit::Color color) {
    kit::Label* view = scene_.label(name, frame, text.text());
    view->fontName = font.name;
    view->fontSize = font.size;
    view->textColor = color;
    return scene_.shared(view);
}

std::shared_ptr<kit::ImageView> FriendRowBuilder::sex(kit::Rect frame, const kit::Value& userSex) {
    // Any text but "0", an empty one included, shows the male picture.
    return image("sexImage", frame, userSex.text() == "0" ? "female" : "male");
}

void FriendRowBuilder::selectedBackground() {
    // Lies outside the content view, so the constructor's clearing does not remove it; each call
    // replaces the one before.
    auto chosen = kit::View::make<kit::ImageView>(cell_.bounds());
    chosen->setImageNamed("ChooseList");
    cell_.selectedBackgroundView = chosen;
}
