#include "kit/ui/TableView.h"

#include "kit/foundation/Log.h"
#include "kit/ui/Nib.h"

namespace kit {

TableView::TableView(Rect frame, Style style) : ScrollView(frame), style_(style) {}

std::string TableView::displayText() const {
    return std::to_string(totalRows()) + " rows";
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    delegate_ = delegate;
    scrollDelegate = delegate;
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) {
        tableHeaderView_->removeFromSuperview();
    }
    tableHeaderView_ = std::move(view);
    reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) {
        tableFooterView_->removeFromSuperview();
    }
    tableFooterView_ = std::move(view);
    reloadData();
}

void TableView::registerNib(const std::string& nibName, const std::string& reuseIdentifier) {
    registerClass(reuseIdentifier, [nibName] { return Nib::load<TableViewCell>(nibName); });
}

void TableView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& reuseIdentifier) {
    auto& pool = reusable_[reuseIdentifier];
    if (!pool.empty()) {
        std::shared_ptr<TableViewCell> cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = factories_.find(reuseIdentifier);
    if (factory == factories_.end()) {
        return nullptr;
    }
    std::shared_ptr<TableViewCell> cell = factory->second();
    if (cell) {
        cell->setReuseIdentifier(reuseIdentifier);
    } else {
        Log::line("table cell factory gave no cell for " + reuseIdentifier);
    }
    return cell;
}

void TableView::reloadData() {
    reloadPass_.run([this] { reloadOnce(); });
}

void TableView::reloadOnce() {
    recycleCells();
    selected_.reset();
    sections_.clear();
    indexTitles_.clear();
    auto source = dataSource.lock();
    if (!source) {
        contentSize = {bounds().size.width, 0};
        return;
    }
    rowsWithoutCell_ = 0;
    layOutSections(*source);
    if (rowsWithoutCell_ > 0) {
        Log::line("table " + identifier + ": " + std::to_string(rowsWithoutCell_) + " rows beyond " +
                  std::to_string(maxCellsOnReload) + " cells get none");
    }
    indexTitles_ = source->sectionIndexTitlesForTableView(*this);
}

void TableView::recycleCells() {
    for (auto& [indexPath, cell] : cells_) {
        cell->removeFromSuperview();
        cell->setSelected(false);
        reusable_[cell->reuseIdentifier()].push_back(cell);
    }
    cells_.clear();
    for (auto& section : sections_) {
        for (auto& view : {section.headerView, section.footerView}) {
            if (view) {
                view->removeFromSuperview();
            }
        }
    }
}

void TableView::layOutSections(TableViewDataSource& source) {
    double top = 0;
    if (tableHeaderView_) {
        placeView(tableHeaderView_, top, tableHeaderView_->frame().size.height);
        top += tableHeaderView_->frame().size.height;
    }
    int count = std::max(0, source.numberOfSectionsInTableView(*this));
    sections_.resize(static_cast<std::size_t>(count));
    std::size_t budget = maxCellsOnReload;
    for (int index = 0; index < count; ++index) {
        top = layOutSection(source, index, top, budget);
    }
    if (tableFooterView_) {
        placeView(tableFooterView_, top, tableFooterView_->frame().size.height);
        top += tableFooterView_->frame().size.height;
    }
    contentSize = {bounds().size.width, top};
}

double TableView::layOutSection(TableViewDataSource& source, int index, double top, std::size_t& budget) {
    auto listener = delegate_.lock();
    Section& section = sections_[static_cast<std::size_t>(index)];
    section.rows = std::max(0, source.numberOfRowsInSection(*this, index));
    section.headerTitle = source.titleForHeaderInSection(*this, index);
    section.headerTop = top;
    section.headerHeight = listener ? listener->heightForHeaderInSection(*this, index) : sectionHeaderHeight;
    section.headerView = listener ? listener->viewForHeaderInSection(*this, index) : nullptr;
    placeView(section.headerView, top, section.headerHeight);
    top += section.headerHeight;
    for (int row = 0; row < section.rows; ++row) {
        IndexPath indexPath{index, row};
        double height = listener ? listener->heightForRowAtIndexPath(*this, indexPath) : rowHeight;
        section.rowTops.push_back(top);
        section.rowHeights.push_back(height);
        if (budget == 0) {
            ++rowsWithoutCell_;
        } else if (auto cell = source.cellForRowAtIndexPath(*this, indexPath)) {
            --budget;
            cells_[indexPath] = cell;
            placeView(cell, top, height);
            if (listener) {
                listener->willDisplayCell(*this, *cell, indexPath);
            }
        }
        top += height;
    }
    double footerHeight = listener ? listener->heightForFooterInSection(*this, index) : sectionFooterHeight;
    section.footerView = listener ? listener->viewForFooterInSection(*this, index) : nullptr;
    placeView(section.footerView, top, footerHeight);
    return top + footerHeight;
}

void TableView::placeView(const std::shared_ptr<View>& view, double top, double height) {
    if (!view) {
        return;
    }
    view->setFrame(Rect::make(0, top, bounds().size.width, height));
    // Placed again, a header would be taken out first and its focused field lose the keyboard.
    if (view->superview() != this) {
        addSubview(view);
    }
}

int TableView::numberOfRowsInSection(int section) const {
    return section >= 0 && section < numberOfSections() ? sections_[static_cast<std::size_t>(section)].rows
                                                        : 0;
}

int TableView::totalRows() const {
    int total = 0;
    for (const auto& section : sections_) {
        total += section.rows;
    }
    return total;
}

bool TableView::isValid(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const {
    auto found = cells_.find(indexPath);
    return found == cells_.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [indexPath, shown] : cells_) {
        if (shown.get() == &cell) {
            return indexPath;
        }
    }
    return std::nullopt;
}

Rect TableView::rectForRowAtIndexPath(IndexPath indexPath) const {
    if (!isValid(indexPath)) {
        return {};
    }
    const Section& section = sections_[static_cast<std::size_t>(indexPath.section)];
    auto row = static_cast<std::size_t>(indexPath.row);
    // Asked while a reload lays the rows out (from willDisplayCell): later rows have no place yet.
    if (row >= section.rowTops.size() || row >= section.rowHeights.size()) {
        return {};
    }
    return Rect::make(0, section.rowTops[row], bounds().size.width, section.rowHeights[row]);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    Rect viewport{contentOffset(), bounds().size};
    std::vector<IndexPath> visible;
    for (int s = 0; s < numberOfSections(); ++s) {
        for (int r = 0; r < numberOfRowsInSection(s); ++r) {
            Rect rect = rectForRowAtIndexPath({s, r});
            if (rect.minY() < viewport.maxY() && rect.maxY() > viewport.minY()) {
                visible.push_back({s, r});
            }
        }
    }
    return visible;
}

bool TableView::isNearViewport(const Rect& rect) const {
    const double height = bounds().size.height;
    if (height <= 0) {
        return true;
    }
    const double top = contentOffset().y - height;
    const double bottom = contentOffset().y + 2 * height;
    return rect.maxY() > top && rect.minY() < bottom;
}

void TableView::contentOffsetChanged() {
    for (const auto& [indexPath, cell] : cells_) {
        cell->showPictures(isNearViewport(cell->frame()));
    }
}

std::string TableView::headerTitleForSection(int section) const {
    return section >= 0 && section < numberOfSections()
               ? sections_[static_cast<std::size_t>(section)].headerTitle
               : "";
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    return section >= 0 && section < numberOfSections()
               ? sections_[static_cast<std::size_t>(section)].headerView
               : nullptr;
}

void TableView::selectRowAtIndexPath(IndexPath indexPath, bool animated) {
    if (!isValid(indexPath)) {
        return;
    }
    if (selected_) {
        deselectRowAtIndexPath(*selected_, animated);
    }
    selected_ = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath)) {
        cell->setSelected(true, animated);
    }
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated) {
    if (selected_ == indexPath) {
        selected_.reset();
    }
    if (auto cell = cellForRowAtIndexPath(indexPath)) {
        cell->setSelected(false, animated);
    }
}

void TableView::scrollToRowAtIndexPath(IndexPath indexPath, bool animated) {
    if (isValid(indexPath)) {
        setContentOffset({contentOffset().x, rectForRowAtIndexPath(indexPath).minY()}, animated);
    }
}

bool TableView::tapRow(IndexPath indexPath) {
    if (!allowsSelection || !cellForRowAtIndexPath(indexPath)) {
        return false;
    }
    auto listener = delegate_.lock();
    std::optional<IndexPath> previous = selected_;
    if (previous && *previous != indexPath) {
        deselectRowAtIndexPath(*previous);
        if (listener) {
            listener->didDeselectRowAtIndexPath(*this, *previous);
        }
    }
    selectRowAtIndexPath(indexPath);
    if (listener) {
        listener->didSelectRowAtIndexPath(*this, indexPath);
    }
    return true;
}

bool TableView::swipeToDelete(IndexPath indexPath) {
    auto source = dataSource.lock();
    if (!source || !isValid(indexPath) || !source->canEditRowAtIndexPath(*this, indexPath)) {
        return false;
    }
    auto listener = delegate_.lock();
    if (listener &&
        listener->editingStyleForRowAtIndexPath(*this, indexPath) != TableViewCellEditingStyle::Delete) {
        return false;
    }
    source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, indexPath);
    return true;
}

}  // namespace kit
