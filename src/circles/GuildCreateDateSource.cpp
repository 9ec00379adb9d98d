/*
 * Builds the table rows for the circle creation form and the circle home from one shared record
 * and the current user. The owning screen hands over the row count and record through setCellItems
 * and then reloads its table; rows are looked up by index, and the cells are reused between them.
 * Name edits and button presses travel back through the blocks the screen registered. The button
 * row is also bound to the key of the write it starts, so that key has to stay equal to the one
 * the screen sends the write under.
 */
#include "circles/GuildCreateDateSource.h"

#include <vector>

#include "circles/CircleWrites.h"
#include "circles/GuildTableRows.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "store/ZQFileCenter.h"
#include "ui/PendingWriteGate.h"

namespace {

constexpr std::int64_t nameMaxLength = 12;
constexpr double headingFontSize = 16;
constexpr double headingLineTop = 46;
constexpr double buttonInset = 20;
constexpr double buttonTop = 30;
constexpr double buttonHeightRatio = 0.15;
constexpr double buttonCornerRadius = 5;
constexpr double buttonFontSize = 17;

// homeRow passes only the four place rows here, so the default stands for requestsRow.
const char* placeTitle(int row) {
    switch (row) {
        case membersRow:
            return "圈子成员";
        case spaceRow:
            return "圈子空间";
        case chatRoomRow:
            return "圈子聊天室";
        default:
            return "请求审核";
    }
}

template <class T>
void removeSubviewsOfKind(kit::View& parent) {
    // Matches are gathered first because removing a view while walking subviews() would change the
    // list under the loop. The shared pointers keep each match alive until it has been detached.
    std::vector<std::shared_ptr<kit::View>> found;
    for (const auto& subview : parent.subviews()) {
        if (std::dynamic_pointer_cast<T>(subview)) {
            found.push_back(subview);
        }
    }
    for (const auto& subview : found) {
        subview->removeFromSuperview();
    }
}

}  // namespace

// Empty blocks are allowed: the name and description blocks are checked before each call, and an
// empty title block is what selects the creation layout.
GuildCreateDateSource::GuildCreateDateSource(CellBlock<GuildNameTableViewCell> configureNameCellBlock,
                                             CellBlock<GuildBrieflyTableViewCell> configureBrieflyCellBlock,
                                             CellBlock<GuildTilteTableViewCell> othersCellBlock)
    : nameCellBlock(std::move(configureNameCellBlock)),
      brieflyCellBlock(std::move(configureBrieflyCellBlock)),
      titleCellBlock(std::move(othersCellBlock)),
      userInfo(ZQFileCenter::sharedFileCenter().loadUserInfo()) {}

// This only stores the values, so the caller reloads the table afterwards. The record is shared
// rather than copied: fields changed in it later show at the next reload without another call.
void GuildCreateDateSource::setCellItems(std::int64_t rows, std::shared_ptr<ZQGuildInfo> info) {
    items = rows;
    guildInfo = std::move(info);
}

void GuildCreateDateSource::doCreateBtn() {
    if (createBlock) {
        createBlock();
    }
}

std::string GuildCreateDateSource::buttonWrite() const {
    if (!titleCellBlock) {
        return CircleWrites::creation();
    }
    // The key names the circle now in guildInfo and equals the one requestAddsoc writes under,
    // just as creation() equals the one the form writes under.
    return CircleWrites::joinOf(guildInfo ? guildInfo->socId : kit::Value());
}

// Only presence counts, not the value: the circle home stores "0" here after a join, and that
// already makes the user a member.
bool GuildCreateDateSource::isMember(const ZQGuildInfo& info) {
    return !info.state.isNil();
}

// The nil checks come first so that two absent ids are never taken for a match; a null user owns
// nothing.
bool GuildCreateDateSource::isOwner(const UserInfo* user, const ZQGuildInfo& info) {
    return user && !user->userId.isNil() && !info.regUserId.isNil() &&
           user->userId.text() == info.regUserId.text();
}

int GuildCreateDateSource::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(items);
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::cellForRowAtIndexPath(kit::TableView& table,
                                                                                 kit::IndexPath indexPath) {
    return titleCellBlock ? homeRow(table, indexPath.row) : creationRow(table, indexPath.row);
}

// Gives null when the table has no cell for the nib name or the cell is of another class, so
// callers check the result before filling it.
template <class Cell>
std::shared_ptr<Cell> GuildCreateDateSource::dequeue(kit::TableView& table) {
    return std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(Cell::nibName));
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::plainCell(kit::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(plainCellIdentifier);
    if (!cell) {
        // Unlike the nib cells, this kind is made on demand, so callers can use the result without
        // a null check.
        return std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, plainCellIdentifier);
    }
    // The heading and the button rows share these cells: a reused one drops what its last row added.
    cell->textLabel()->setText("");
    // Any other kind of subview added to these cells needs its own removal here, or it would pile
    // up with each reuse.
    removeSubviewsOfKind<kit::ImageView>(*cell->contentView());
    removeSubviewsOfKind<kit::Button>(*cell->contentView());
    return cell;
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::creationRow(kit::TableView& table, int row) {
    switch (row) {
        case headingRow:
            return headingCell(table);
        case nameRow:
            return nameCell(table);
        case creationBrieflyRow:
            return brieflyCell(table);
        case typeRow: {
            auto cell = dequeue<GuildPlaceTableViewCell>(table);
            if (cell) {
                cell->placeLab->setText(guildInfo ? guildInfo->socTypeName.text() : "");
                cell->titleLab->setText("圈子类型");
            }
            return cell;
        }
        default:
            return buttonCell(table, "创建", false);
    }
}

std::shared_ptr<GuildBrieflyTableViewCell> GuildCreateDateSource::brieflyCell(kit::TableView& table) {
    auto cell = dequeue<GuildBrieflyTableViewCell>(table);
    if (cell && brieflyCellBlock) {
        brieflyCellBlock(guildInfo, *cell);
    }
    return cell;
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::headingCell(kit::TableView& table) {
    auto cell = plainCell(table);
    cell->selectionStyle = kit::TableViewCell::SelectionStyle::None;
    cell->textLabel()->setText("创建属于你的圈子吧！");
    cell->textLabel()->fontSize = headingFontSize;
    // The one-point line starts at 46 and ends at 47, the height the form gives its heading row,
    // so it sits on the row's bottom edge.
    auto line = kit::View::make<kit::ImageView>(
        kit::Rect::make(0, headingLineTop, kit::Screen::mainScreen().width(), 1));
    line->setImageNamed("Lineissue");
    cell->contentView()->addSubview(line);
    return cell;
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::nameCell(kit::TableView& table) {
    auto cell = dequeue<GuildNameTableViewCell>(table);
    if (!cell) {
        return cell;
    }
    auto field = std::static_pointer_cast<kit::TextField>(cell->guildText->shared_from_this());
    // Each build of this row replaces the limiter, so that nameText follows the text field of the
    // cell in use; the form reads the entered name through it.
    nameText = ZQSearchText::initWithSearchText(field, nameMaxLength);
    // The limiter belongs to this data source, so it never outlives it.
    nameText->searchTextEditState([this](std::int64_t state) {
        // The block is looked up when the state changes, not when the row is built, so it may be
        // registered or replaced later.
        if (nameTextBlock) {
            nameTextBlock(state);
        }
    });
    if (nameCellBlock) {
        nameCellBlock(guildInfo, *cell);
    }
    return cell;
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::homeRow(kit::TableView& table, int row) {
    switch (row) {
        case titleRow: {
            auto cell = dequeue<GuildTilteTableViewCell>(table);
            if (cell) {
                // No check is needed: homeRow runs only when titleCellBlock is set.
                titleCellBlock(guildInfo, *cell);
            }
            return cell;
        }
        case brieflyRow: {
            auto cell = brieflyCell(table);
            if (cell) {
                // The arrow marks the row as one that opens the editor, which the circle home does
                // only for the owner. With no record it stays hidden.
                cell->rightArrow->hidden = !(guildInfo && isOwner(userInfo.get(), *guildInfo));
            }
            return cell;
        }
        case membersRow:
        case spaceRow:
        case chatRoomRow:
        case requestsRow:
            return placeCell(table, row);
        default:
            // A missing record counts as not joined and leaves the button visible.
            return buttonCell(table, "申请加入", guildInfo && isMember(*guildInfo));
    }
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::placeCell(kit::TableView& table, int row) {
    auto cell = dequeue<GuildPlaceTableViewCell>(table);
    if (!cell) {
        return cell;
    }
    // Without a record all four place rows are hidden, before any per-row rule is asked.
    const bool shown = guildInfo && homeRowShown(row, userInfo.get(), *guildInfo);
    cell->titleLab->setText(placeTitle(row));
    cell->placeLab->hidden = true;
    // Cells move between rows, so each row sets the visibility both ways.
    cell->rightArrow->hidden = !shown;
    cell->hidden = !shown;
    return cell;
}

// Rows are hidden instead of left out, so the row numbers stay fixed. The circle home asks this
// same test for row heights, which is why a hidden row also takes no space.
bool GuildCreateDateSource::homeRowShown(int row, const UserInfo* user, const ZQGuildInfo& info) {
    switch (row) {
        case spaceRow:
        case chatRoomRow:
            return isMember(info);
        case requestsRow:
            return isOwner(user, info);
        default:
            return true;
    }
}

std::shared_ptr<kit::TableViewCell> GuildCreateDateSource::buttonCell(kit::TableView& table,
                                                                      const char* title, bool hidden) {
    auto cell = plainCell(table);
    // On a screen 320 wide this gives 320 - 40 = 280, and a button 280 * 0.15 = 42 high, reaching
    // from 30 down to 72.
    const double width = kit::Screen::mainScreen().width() - 2 * buttonInset;
    kit::SceneBuilder scene(*this, *cell->contentView());
    kit::Button* button = scene.button(
        formButtonName, kit::Rect::make(buttonInset, buttonTop, width, width * buttonHeightRatio), title,
        "doCreateBtn:", &GuildCreateDateSource::doCreateBtn);
    button->backgroundColor = kit::Color::rgba(250 / 255.0, 86 / 255.0, 31 / 255.0);
    button->cornerRadius = buttonCornerRadius;
    button->clipsToBounds = true;
    button->titleFontSize = buttonFontSize;
    button->hidden = hidden;
    button->userInteractionEnabled = !hidden;
    // plainCell dropped the previous button, so the new one has to be bound again each time the
    // row is built.
    PendingWriteGate::bind(*button, buttonWrite());
    cell->backgroundColor = kit::Color::clear();
    cell->selectionStyle = kit::TableViewCell::SelectionStyle::None;
    return cell;
}
