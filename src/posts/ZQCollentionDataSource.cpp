/*
 * Feeds the grid from the list of picked pictures, with the row number alone deciding what a cell
 * shows. A row inside the list is drawn by the owner's configure block, and the row just past its
 * end gets the "ADD" picture.
 */
#include "posts/ZQCollentionDataSource.h"

#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"

namespace {

// The "ADD" picture, the size of a picture cell.
std::shared_ptr<kit::ImageView> addPicture() {
    const double side = 80 * kit::Screen::mainScreen().layoutScale();
    auto add = kit::View::named("ADD", kit::View::make<kit::ImageView>(kit::Rect::make(0, 0, side, side)));
    add->backgroundColor = kit::Color::rgba(1, 0, 0);
    add->setImageNamed("ADD");
    return add;
}

}  // namespace

ZQCollentionDataSource::Item ZQCollentionDataSource::itemAtIndexPath(kit::IndexPath indexPath) const {
    // The "ADD" row equals items.size() and so gives null; a negative row wraps to a huge index
    // and gives null as well.
    const auto index = static_cast<std::size_t>(indexPath.row);
    return index < items.size() ? items[index] : nullptr;
}

int ZQCollentionDataSource::numberOfItemsInSection(kit::CollectionView&, int) {
    // Three pictures make four cells, nine make nine. A longer list is still shown whole, without
    // the extra cell.
    if (items.size() >= maximumPictures) {
        return static_cast<int>(items.size());
    }
    return static_cast<int>(items.size()) + 1;
}

std::shared_ptr<kit::CollectionViewCell> ZQCollentionDataSource::cellForItemAtIndexPath(
    kit::CollectionView& collection, kit::IndexPath indexPath) {
    auto cell = collection.dequeueReusableCellWithReuseIdentifier(cellIdentifier);
    if (!cell) {
        return nullptr;
    }
    // Reused cells come back with the pictures of their last use.
    while (!cell->subviews().empty()) {
        cell->subviews().back()->removeFromSuperview();
    }
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index < items.size()) {
        if (configureCellBlock) {
            configureCellBlock(items[index], *cell);
        }
    } else {
        cell->addSubview(addPicture());
    }
    return cell;
}
