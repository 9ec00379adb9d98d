/*
 * Lays out the search strip from two measures: the table's height sets the strip's height, the
 * given width sets everything inside it. The field and the clear button are placed relative to the
 * panel's frame, so the panel has to be made first. The field is returned as a plain pointer
 * beside the strip; keep the strip for as long as the field is used.
 */
#include "chat/FriendSearchStrip.h"

#include "chat/FriendRowBuilder.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/SceneBuilder.h"

FriendSearchStrip::Built FriendSearchStrip::make(double width, const kit::TableView& table,
                                                 std::weak_ptr<kit::TextFieldDelegate> delegate,
                                                 kit::Control::Action clear) {
    // With a width of 320 and a table 480 high, the strip is 38.4 high and the panel 272 by 25.6,
    // starting at x 24.
    auto strip = kit::View::make(kit::Rect::make(0, 0, width, 0.08 * table.bounds().height()));
    strip->backgroundColor = table.backgroundColor;
    kit::SceneBuilder scene(*strip, *strip);
    auto* panel = scene.add<kit::ImageView>(
        "searchpanel",
        FriendRowBuilder::centred(width / 2, strip->bounds().midY(), 0.85 * width, 0.08 * width));
    panel->setImageNamed("searchpanel");
    const kit::Rect area = panel->frame();
    kit::TextField* field = scene.field(
        "searchField", kit::Rect::make(area.minX() + 10, area.minY(), 0.9 * area.width(), area.height()),
        "输入昵称搜索好友");
    field->borderless = true;
    field->fontName = "Helvetica";
    field->fontSize = 14;
    field->returnKeyType = kit::TextInput::ReturnKeyType::Search;
    field->delegate = std::move(delegate);
    // The icon is only a picture; the button centred on the same point takes the taps. For a panel
    // 272 wide the icon is 13.6 across and the button 40.8 wide, which makes it easier to hit.
    const kit::Point iconCentre{area.minX() + 0.95 * area.width(), area.midY()};
    auto icon = kit::View::make<kit::ImageView>(
        FriendRowBuilder::centred(iconCentre.x, iconCentre.y, 0.05 * area.width(), 0.05 * area.width()));
    icon->setImageNamed("searchdelete");
    strip->addSubview(icon);
    scene
        .add<kit::Button>(
            "searchClearBtn",
            FriendRowBuilder::centred(iconCentre.x, iconCentre.y, 0.15 * area.width(), 0.8 * area.height()))
        ->addTarget("doSearchClear:", std::move(clear));
    return {strip, field};
}
