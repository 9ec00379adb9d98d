/*
 * Hands out person rows in a fixed order: the common reset, then the list's block, then
 * finishCell, so each later step can override the one before.
 */
#include "ui/PersonRowsDataSource.h"

PersonRowsDataSource::Item PersonRowsDataSource::itemAtIndexPath(kit::IndexPath indexPath) const {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<kit::TableViewCell> PersonRowsDataSource::cellForRowAtIndexPath(kit::TableView& table,
                                                                                kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<ZQMemberTableViewCell>(
        table.dequeueReusableCellWithIdentifier(cellIdentifier));
    Item item = itemAtIndexPath(indexPath);
    // Without an item the dequeued cell goes back unconfigured; the result is null when dequeuing
    // gives no ZQMemberTableViewCell.
    if (!cell || !item) {
        return cell;
    }
    cell->selectionStyle = kit::TableViewCell::SelectionStyle::None;
    // Hidden again for each row, since a reused cell may still show them from another one.
    cell->userEnergy->hidden = true;
    cell->userPost->hidden = true;
    if (configureCellBlock) {
        configureCellBlock(*item, *cell);
    }
    finishCell(*cell, indexPath);
    return cell;
}
