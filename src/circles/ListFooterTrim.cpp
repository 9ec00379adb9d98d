#include "circles/ListFooterTrim.h"

#include "kit/foundation/RunLoop.h"

namespace {

// The cell is already placed: it is the last visible row when it reaches the bottom edge of the
// table's viewport or no row follows it.
bool isLastVisibleRow(const kit::TableView& table, const kit::TableViewCell& cell, kit::IndexPath indexPath) {
    const kit::Rect viewport{table.contentOffset(), table.bounds().size};
    const kit::Rect row = cell.frame();
    const bool visible = row.minY() < viewport.maxY() && row.maxY() > viewport.minY();
    const bool lastRow = indexPath.row + 1 >= table.numberOfRowsInSection(indexPath.section);
    return visible && (lastRow || row.maxY() >= viewport.maxY());
}

}  // namespace

void ListFooterTrim::willDisplayCell(kit::TableView& table, kit::TableViewCell& cell,
                                     kit::IndexPath indexPath,
                                     const std::shared_ptr<ZQTugPullDownAndUp>& tug) {
    if (!tug || !isLastVisibleRow(table, cell, indexPath)) {
        return;
    }
    // Cells are displayed after the reload that placed the footer has finished, so the footer
    // comes off on the next turn, once that reload is over.
    kit::RunLoop::main().post([weakTug = std::weak_ptr<ZQTugPullDownAndUp>(tug)] {
        auto pull = weakTug.lock();
        if (pull && pull->footerRefreshView()) {
            pull->footerRefreshView()->removeFromSuperview();
        }
    });
}
