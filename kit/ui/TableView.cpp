/*
 * Stacks the rows of a table into one tall content and keeps cells only for rows near the
 * viewport. A reload gives back the cells, forgets the selection, measures the sections anew
 * through the data source and delegate, then fills in cells; scrolling and layout run the fill
 * step alone, on the geometry already measured. `sections_` holds that geometry, `cells_` the
 * cells now placed and `reusable_` those given back, by reuse identifier. Data source and delegate
 * calls may come back into the table, so index paths are checked again after such calls.
 */
#include "kit/ui/TableView.h"

#include <algorithm>
#include <limits>

#include "kit/foundation/Log.h"
#include "kit/ui/Nib.h"

namespace kit {

TableView::TableView(Rect frame, Style style) : ScrollView(frame), style_(style) {}

std::string TableView::displayText() const {
    return std::to_string(totalRows()) + " rows";
}

// The table's own calls go through `delegate_` and the scroll view's through `scrollDelegate`, so
// both must name the same object. Neither keeps it alive. Heights already measured stay until the
// next reload.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    delegate_ = delegate;
    scrollDelegate = delegate;
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    // A reload takes out only cells and section views, so the old header has to leave here or it
    // would stay above the rows. With nullptr the first section then starts at 0.
    if (tableHeaderView_) {
        tableHeaderView_->removeFromSuperview();
    }
    tableHeaderView_ = std::move(view);
    reloadData();
}

void TableView::registerNib(const std::string& nibName, const std::string& reuseIdentifier) {
    // The lambda keeps its own copy of the name and loads the nib each time a new cell is needed,
    // not at registration.
    registerClass(reuseIdentifier, [nibName] { return Nib::load<TableViewCell>(nibName); });
}

void TableView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
    // Registering an identifier again replaces its factory, but cells already in its pool are
    // still handed out first.
    factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& reuseIdentifier) {
    auto& pool = reusable_[reuseIdentifier];
    if (!pool.empty()) {
        // The cell given back last goes out first. Only reused cells get prepareForReuse; one
        // fresh from its factory does not.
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
        // recycle files a cell under the identifier it carries, so without this a new cell might
        // not return to the pool it was asked from.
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
    // Runs before `sections_` is cleared, since the old header and footer views are found through
    // it. Cleared first, they would stay in the table.
    recycleCells();
    selected_.reset();
    sections_.clear();
    indexTitles_.clear();
    auto source = dataSource.lock();
    if (!source) {
        // Without a data source the content has no height and no index path is valid.
        contentSize = {bounds().size.width, 0};
        settleWithinContent();
        return;
    }
    // While this is set fillCells does nothing: a height or header callback may scroll the table
    // when only some rows have a place.
    layingOut_ = true;
    layOutSections(*source);
    layingOut_ = false;
    indexTitles_ = source->sectionIndexTitlesForTableView(*this);
    // Settled before filling, so the band is taken at the offset the table ends with and no cells
    // are made for rows about to leave it.
    settleWithinContent();
    fillCells();
}

void TableView::recycleCells() {
    // Taken out first: a field of a cell ending its editing as it goes may ask for a reload.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> shown;
    shown.swap(cells_);
    for (auto& [indexPath, cell] : shown) {
        recycle(cell);
    }
    for (auto& section : sections_) {
        // Section views are not pooled: the next layout asks the delegate for them again.
        for (auto& view : {section.headerView, section.footerView}) {
            if (view) {
                view->removeFromSuperview();
            }
        }
    }
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
    cell->showPictures(false);
    cell->removeFromSuperview();
    cell->setSelected(false);
    reusable_[cell->reuseIdentifier()].push_back(cell);
}

// Carries one running edge, `top`, down the content: the table header first, then each section
// from where the one before ended. The final edge is the content height.
void TableView::layOutSections(TableViewDataSource& source) {
    double top = 0;
    if (tableHeaderView_) {
        placeView(tableHeaderView_, top, tableHeaderView_->frame().size.height);
        top += tableHeaderView_->frame().size.height;
    }
    // A negative count is taken as 0. All sections exist before the first is measured, so those
    // not reached yet answer with 0 rows.
    int count = std::max(0, source.numberOfSectionsInTableView(*this));
    sections_.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        top = layOutSection(source, index, top);
    }
    contentSize = {bounds().size.width, top};
}

// Places the section's header, rows and footer from `top` down and returns the bottom edge, where
// the next section starts. With top 100, a header of 20, three rows of 44 and no footer height,
// the rows start at 120, 164 and 208 and 252 is returned.
double TableView::layOutSection(TableViewDataSource& source, int index, double top) {
    auto listener = delegate_.lock();
    Section& section = sections_[static_cast<std::size_t>(index)];
    section.rows = std::max(0, source.numberOfRowsInSection(*this, index));
    section.headerTitle = source.titleForHeaderInSection(*this, index);
    section.headerTop = top;
    // A delegate's answer takes the place of the table's property; the delegate's default methods
    // return that same property. A header without a view still takes up its height.
    section.headerHeight = listener ? listener->heightForHeaderInSection(*this, index) : sectionHeaderHeight;
    section.headerView = listener ? listener->viewForHeaderInSection(*this, index) : nullptr;
    placeView(section.headerView, top, section.headerHeight);
    top += section.headerHeight;
    for (int row = 0; row < section.rows; ++row) {
        double height = listener ? listener->heightForRowAtIndexPath(*this, {index, row}) : rowHeight;
        // `rows` already holds the full count while these lists grow, so a row can be valid before
        // it has a rectangle. Hence the size check in rectForRowAtIndexPath.
        section.rowTops.push_back(top);
        section.rowHeights.push_back(height);
        top += height;
    }
    double footerHeight = listener ? listener->heightForFooterInSection(*this, index) : sectionFooterHeight;
    section.footerView = listener ? listener->viewForFooterInSection(*this, index) : nullptr;
    placeView(section.footerView, top, footerHeight);
    return top + footerHeight;
}

// Spans three viewport heights: with a height of 480 and an offset of 1000 the band runs from 520
// to 1960, around a viewport of 1000 to 1480.
std::pair<double, double> TableView::nearBand() const {
    const double height = bounds().size.height;
    if (height <= 0) {
        return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    }
    return {contentOffset().y - height, contentOffset().y + 2 * height};
}

// Finds each section's first candidate by binary search instead of testing its rows from the
// start. With tops 0, 44, 88 and 132 and a band from 100, upper_bound stops at row 3 and the walk
// starts one earlier, at row 2, which reaches to 132. The result is in section and row order,
// which the binary search in fillCellsOnce needs.
std::vector<IndexPath> TableView::rowsNearViewport() const {
    const auto [top, bottom] = nearBand();
    std::vector<IndexPath> near;
    for (int index = 0; index < numberOfSections(); ++index) {
        const std::vector<double>& tops = sections_[static_cast<std::size_t>(index)].rowTops;
        // The last row starting above the band may reach into it; those before it end above it.
        auto first = std::upper_bound(tops.begin(), tops.end(), top);
        int row = static_cast<int>(first - tops.begin()) - (first == tops.begin() ? 0 : 1);
        for (; row < static_cast<int>(tops.size()) && tops[static_cast<std::size_t>(row)] < bottom; ++row) {
            // Drops the row stepped back to when it is the last of a section that ends above the
            // band.
            if (isNearViewport(rectForRowAtIndexPath({index, row}))) {
                near.push_back({index, row});
            }
        }
    }
    return near;
}

void TableView::fillCells() {
    fillPass_.run([this] { fillCellsOnce(); });
}

void TableView::fillCellsOnce() {
    auto source = dataSource.lock();
    if (!source || layingOut_) {
        return;
    }
    const std::vector<IndexPath> near = rowsNearViewport();
    // Leaving cells are collected first and recycled once `cells_` is settled, because taking a
    // view out may call back into the table while the map is being walked.
    std::vector<std::shared_ptr<TableViewCell>> leaving;
    std::erase_if(cells_, [&](const auto& shown) {
        if (std::binary_search(near.begin(), near.end(), shown.first)) {
            return false;
        }
        leaving.push_back(shown.second);
        return true;
    });
    for (const auto& cell : leaving) {
        recycle(cell);
    }
    for (IndexPath indexPath : near) {
        // A cell given back above may have asked for a reload: only rows still listed get cells.
        if (isValid(indexPath) && !cells_.contains(indexPath)) {
            showCell(*source, indexPath);
        }
    }
}

void TableView::showCell(TableViewDataSource& source, IndexPath indexPath) {
    auto cell = source.cellForRowAtIndexPath(*this, indexPath);
    // The data source may have reloaded the table while making the cell, so the index path is
    // checked again. A row given no cell is asked for again at the next fill.
    if (!cell || !isValid(indexPath)) {
        return;
    }
    // The nearest later row that has a cell. If rows 5 to 8 are shown and row 4 comes in, its cell
    // goes just below that of row 5; with no later row it is added last. Inserting into a map
    // leaves this iterator valid.
    auto next = cells_.upper_bound(indexPath);
    cells_[indexPath] = cell;
    const Rect rect = rectForRowAtIndexPath(indexPath);
    // Set before the cell is added: on joining the table the cell compares its frame with the band
    // to decide whether its pictures load.
    cell->setFrame(Rect::make(0, rect.minY(), bounds().size.width, rect.height()));
    // The cells stand in the order of their rows, as `screen` lists them.
    if (cell->superview() != this) {
        if (next != cells_.end() && next->second->superview() == this) {
            insertSubviewBelow(cell, *next->second);
        } else {
            addSubview(cell);
        }
    }
    // Recycling cleared the cell's selected state, so a selected row that scrolls away and back
    // gets it again here.
    cell->setSelected(selected_ == indexPath);
    if (auto listener = delegate_.lock()) {
        listener->willDisplayCell(*this, *cell, indexPath);
    }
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

// An unknown section, negative or past the end, counts 0 rows, so every row in it fails this test
// too.
bool TableView::isValid(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const {
    auto found = cells_.find(indexPath);
    return found == cells_.end() ? nullptr : found->second;
}

// Searches the placed cells by address; a cell waiting in a pool has no index path.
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
    // Asked while a reload lays the rows out: later rows have no place yet.
    if (row >= section.rowTops.size() || row >= section.rowHeights.size()) {
        return {};
    }
    return Rect::make(0, section.rowTops[row], bounds().size.width, section.rowHeights[row]);
}

// Tests every row of the table, unlike rowsNearViewport, so its cost grows with the total. A row
// that only touches an edge is left out: at offset 88 with rows of 44, row 1 ends at 88 and is not
// listed.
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
    const auto [top, bottom] = nearBand();
    return rect.maxY() > top && rect.minY() < bottom;
}

void TableView::contentOffsetChanged() {
    fillCells();
}

void TableView::layoutSubviews() {
    fillCells();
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
        // The index path is passed by value, so it survives the reset of `selected_` inside the
        // call.
        deselectRowAtIndexPath(*selected_, animated);
    }
    // Recorded even when the row has no cell; showCell applies it once the row comes near.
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

// Aims the row's top edge at the top of the viewport and keeps the horizontal offset.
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
    // A copy, because deselecting clears `selected_` before the delegate is told which row it was.
    // Tapping the selected row again reports no deselection, but does report a selection.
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

// Needs the data source to allow editing and the delegate, if there is one, to answer Delete. The
// table removes nothing itself: the data source changes its rows in commitEditingStyle and has to
// ask for the reload.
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
