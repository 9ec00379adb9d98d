/*
 * Fills a table cell with one person's row, measuring from the friends table and the screen so
 * that rows in both tables line up. The head is placed first, the name from the head's frame, and
 * the detail, dot, time or sex icon from the name's frame, so moving one moves what follows. The
 * pane decides the last part of the row, and a request's accept button hands the tap to the
 * owner's callback.
 */
#include "chat/ChatHomeRowPainter.h"

#include "chat/ChatWrites.h"
#include "chat/FriendRowBuilder.h"
#include "kit/ui/Button.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "ui/ColorHex.h"
#include "ui/PendingWriteGate.h"

namespace {

constexpr FriendRowBuilder::Font nameFont{"Helvetica", 17};
constexpr FriendRowBuilder::Font detailFont{"Helvetica", 14};
constexpr FriendRowBuilder::Font timeFont{"Helvetica", 12};
constexpr FriendRowBuilder::Font acceptFont{"Helvetica", 13};

kit::Color grey() {
    return ColorHex::colorWithHexString("808080");
}

}  // namespace

double ChatHomeRowPainter::rowHeight() {
    // A tenth of the screen: 56.8 on a screen 568 high. The bottom line and the accept button are
    // placed from this same value.
    return 0.1 * kit::Screen::mainScreen().height();
}

void ChatHomeRowPainter::paint(kit::TableViewCell& cell, const FriendInfo& person, std::int64_t pane,
                               bool topOfList) const {
    const double width = kit::Screen::mainScreen().width();
    const double tableWidth = friendsTable_.bounds().width();
    const double tableHeight = friendsTable_.bounds().height();
    FriendRowBuilder row(cell);
    // Rows in the other table take the friends table's colour too.
    cell.backgroundColor = friendsTable_.backgroundColor;
    row.selectedBackground();
    // With a table 320 wide the head is 41.6 square and centred at x 32, so it spans 11.2 to 52.8
    // and the name starts at 62.8.
    const kit::Rect head = row.head(FriendRowBuilder::centred(0.1 * tableWidth, 0.06 * tableHeight,
                                                              0.13 * tableWidth, 0.13 * tableWidth),
                                    person.c_userHead, 0.1)
                               ->frame();
    auto nameLabel = row.fittedLabel("nameLabel", {head.maxX() + 10, head.minY()},
                                     {tableWidth - head.minX() - 10, 100}, person.c_userName, nameFont);
    nameLabel->adjustsFontSizeToFitWidth = true;
    // Read after the label is fitted to its text, since the dot and the sex icon sit at the name's
    // actual right end.
    const kit::Rect name = nameLabel->frame();
    const kit::Value& detail = pane == friendsPane ? person.c_userSign : person.c_message;
    row.label("detailLabel",
              kit::Rect::make(name.minX(), name.maxY(), tableWidth - name.minX(), 0.4 * head.width()), detail,
              detailFont, grey());
    row.image("lineBottom", kit::Rect::make(0, rowHeight() - 0.5, tableWidth, 0.5), "Lineissue");
    if (pane == recentPane) {
        // The dot shows when c_isRead is "1" and is hidden for any other value, including the "0"
        // a tap on the row sets.
        row.image("readHint", kit::Rect::make(name.maxX(), name.minY(), 8, 8), "Hint")->hidden =
            person.c_isRead.text() != "1";
        row.label("timeLabel", kit::Rect::make(width - 100, name.minY(), 95, name.height()), person.c_regTime,
                  timeFont, grey())
            ->textAlignment = kit::TextAlignment::Right;
    } else if (pane == friendsPane) {
        // The icon is 0.7 of the name's height: 14 square beside a name 20 high.
        row.sex(FriendRowBuilder::centred(name.maxX() + 10, name.midY(), 0.7 * name.height(),
                                          0.7 * name.height()),
                person.c_userSex);
        if (topOfList) {
            row.image("lineTop", kit::Rect::make(0, 0, tableWidth, 0.5), "Lineissue");
        }
    } else {
        // Any pane that is neither recent nor friends is drawn as a request.
        addAcceptButton(cell, person);
    }
}

void ChatHomeRowPainter::addAcceptButton(kit::TableViewCell& cell, const FriendInfo& person) const {
    const double width = kit::Screen::mainScreen().width();
    kit::Button* button =
        kit::SceneBuilder(cell, *cell.contentView())
            .add<kit::Button>("acceptBtn", FriendRowBuilder::centred(0.91 * width, 0.5 * rowHeight(),
                                                                     0.15 * width, 0.08 * width));
    button->titleFontName = acceptFont.name;
    button->titleFontSize = acceptFont.size;
    const std::string state = person.c_State.text();
    // A request without a state is treated like state "0", still open to accept.
    if (person.c_State.isNil() || state == "0") {
        button->setTitle("接 受");
        button->setTitleColor(kit::Color::white());
        button->setBackgroundImageNamed("Draw1Down");
    } else if (state == "1") {
        button->setTitle("已添加");
        button->setTitleColor(grey());
        // An accepted request keeps its button as a label only.
        button->userInteractionEnabled = false;
    }
    // The row is drawn anew on every reload: each drawing follows the accept in flight, if any.
    PendingWriteGate::bind(*button, ChatWrites::friendshipWith(person.c_userId));
    // The id is copied into the closure because `person` is only borrowed for the drawing. With no
    // callback set, a tap does nothing.
    button->addTarget("doAcceptBtn:", [accept = accept_, friendId = person.c_userId](kit::Control&) {
        if (accept) {
            accept(friendId);
        }
    });
}

std::shared_ptr<kit::View> ChatHomeRowPainter::sectionHeader(const std::string& letter) const {
    auto header = kit::View::make(kit::Rect::make(0, 0, friendsTable_.bounds().width(), sectionHeaderHeight));
    header->backgroundColor = friendsTable_.backgroundColor;
    kit::Label* title =
        kit::SceneBuilder(*header, *header).label("sectionTitle", header->bounds(), "  " + letter);
    title->fontSize = 14;
    title->textColor = grey();
    return header;
}
