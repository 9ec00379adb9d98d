/*
 * Lays out the items of section 0 line by line and keeps their cells in item order. A reload first
 * moves the old cells from the view into pools by reuse identifier, then asks the data source for
 * each item's cell, which it can take from those pools through the dequeue method. A factory runs
 * only when the pool is empty, so it must be registered before such a request. Taps and lookups
 * work on the cells of the last reload.
 */
#include "kit/ui/CollectionView.h"

#include <algorithm>

#include "kit/foundation/Log.h"
#include "kit/ui/Nib.h"

namespace kit {

Size CollectionViewDelegate::sizeForItemAtIndexPath(CollectionView& collection, IndexPath) {
    return collection.itemSize;
}

EdgeInsets CollectionViewDelegate::insetForSectionAtIndex(CollectionView& collection, int) {
    return collection.sectionInset;
}

std::string CollectionView::displayText() const {
    return std::to_string(cells_.size()) + " items";
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    // The delegate is also the scroll view's delegate, so both pointers are set together.
    delegate_ = delegate;
    scrollDelegate = delegate;
}

void CollectionView::registerNib(const std::string& nibName, const std::string& reuseIdentifier) {
    registerClass(reuseIdentifier, [nibName] { return Nib::load<CollectionViewCell>(nibName); });
}

void CollectionView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& reuseIdentifier) {
    auto& pool = reusable_[reuseIdentifier];
    if (!pool.empty()) {
        std::shared_ptr<CollectionViewCell> cell = pool.back();
        pool.pop_back();
        // Only the selection is reset. Other content is still that of the cell's earlier item, so
        // the data source has to fill in everything it shows.
        cell->setSelected(false);
        return cell;
    }
    auto factory = factories_.find(reuseIdentifier);
    if (factory == factories_.end()) {
        Log::line("collection " + identifier + ": nothing registered for " + reuseIdentifier);
        return nullptr;
    }
    std::shared_ptr<CollectionViewCell> cell = factory->second();
    if (cell) {
        // recycleCells picks the pool by this identifier, so the cell must carry the one it was
        // asked for to be found again.
        cell->setReuseIdentifier(reuseIdentifier);
    }
    return cell;
}

void CollectionView::recycleCells() {
    for (auto& cell : cells_) {
        if (!cell) {
            continue;
        }
        cell->removeFromSuperview();
        reusable_[cell->reuseIdentifier()].push_back(cell);
    }
    cells_.clear();
}

void CollectionView::reloadData() {
    reloadPass_.run([this] { reloadOnce(); });
}

void CollectionView::reloadOnce() {
    recycleCells();
    auto source = dataSource.lock();
    if (!source) {
        contentSize = {bounds().size.width, 0};
        settleWithinContent();
        return;
    }
    auto layout = delegate_.lock();
    const EdgeInsets inset = layout ? layout->insetForSectionAtIndex(*this, 0) : sectionInset;
    const double right = bounds().size.width - inset.right;
    double x = inset.left;
    double y = inset.top;
    double lineHeight = 0;
    const int count = source->numberOfItemsInSection(*this, 0);
    for (int item = 0; item < count; ++item) {
        const IndexPath path = IndexPath::forRow(item, 0);
        const Size size = layout ? layout->sizeForItemAtIndexPath(*this, path) : itemSize;
        // The first item of a line is never wrapped, so one wider than the view leaves no empty
        // line. With a width of 320, insets of 10, items 100 wide and spacing 5, items start at 10
        // and 115; a third at 220 would end at 320, past 310, and goes to the next line.
        if (x > inset.left && x + size.width > right) {
            x = inset.left;
            y += lineHeight + minimumLineSpacing;
            lineHeight = 0;
        }
        std::shared_ptr<CollectionViewCell> cell = source->cellForItemAtIndexPath(*this, path);
        if (cell) {
            cell->setFrame(Rect::make(x, y, size.width, size.height));
            addSubview(cell);
        }
        // A null cell is stored too, and its room is kept, so that an index into cells_ stays the
        // item's number.
        cells_.push_back(cell);
        x += size.width + minimumInteritemSpacing;
        lineHeight = std::max(lineHeight, size.height);
    }
    // y is still the top of the last line, so that line's height is added here.
    contentSize = {bounds().size.width, y + lineHeight + inset.bottom};
    settleWithinContent();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath indexPath) const {
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= numberOfItems()) {
        return nullptr;
    }
    return cells_[static_cast<std::size_t>(indexPath.row)];
}

void CollectionView::deselectItemAtIndexPath(IndexPath indexPath, bool) {
    if (auto cell = cellForItemAtIndexPath(indexPath)) {
        cell->setSelected(false);
    }
}

bool CollectionView::tapItem(int item) {
    const IndexPath path = IndexPath::forRow(item, 0);
    auto cell = cellForItemAtIndexPath(path);
    if (!cell) {
        return false;
    }
    // Selected before the delegate is told, so the delegate can deselect the item from within its
    // callback. Other selected cells are left as they are.
    cell->setSelected(true);
    if (auto listener = delegate_.lock()) {
        listener->didSelectItemAtIndexPath(*this, path);
    }
    return true;
}

}  // namespace kit
