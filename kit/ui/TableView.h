#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ui/IndexPath.h"
#include "kit/ui/ReloadPass.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {

// A list of rows in sections. reloadData asks the data source for its rows and their heights and
// lays them out one under the other. As on the phone, only the rows in and near view have cells
// (within a viewport's height of the viewport; every row of a table not given a height): as the
// content scrolls, the cells of rows leaving that band are given back, and the data source is
// asked again for the cells of rows coming into it. Cells given back are reused through
// dequeueReusableCellWithIdentifier. Reloaded shorter, content no finger holds settles within the
// new rows.
class TableView : public ScrollView {
  public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;

    explicit TableView(Rect frame = {}, Style style = Style::Plain);
    std::string kind() const override { return "table"; }
    std::string displayText() const override;

    Style style() const { return style_; }
    std::weak_ptr<TableViewDataSource> dataSource;
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight = 44;
    double sectionHeaderHeight = 0;
    double sectionFooterHeight = 0;
    SeparatorStyle separatorStyle = SeparatorStyle::SingleLine;
    bool allowsSelection = true;
    // Setting the header view lays the table out again (a reload).
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);

    // Cells from a registered nib (see Nib) or a factory, under a reuse identifier.
    void registerNib(const std::string& nibName, const std::string& reuseIdentifier);
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    // A cell given back by the last reload, else a new one of the registered kind, else nullptr.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);

    void reloadData();
    // Row changes redo the whole table, which is what a headless table can show of them.
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>&) { reloadData(); }

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    int totalRows() const;
    // The cell of a row in or near view; nullptr for any other row.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    Rect rectForRowAtIndexPath(IndexPath indexPath) const;
    // Rows whose rectangles meet the table's bounds at its content offset.
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    // Whether a rectangle of the content lies within a viewport's height of the viewport (always,
    // for a table not given a height).
    bool isNearViewport(const Rect& rect) const;
    // Whether the index names a row of the last reload.
    bool isValid(IndexPath indexPath) const;
    std::string headerTitleForSection(int section) const;
    std::shared_ptr<View> headerViewForSection(int section) const;
    const std::vector<std::string>& sectionIndexTitles() const { return indexTitles_; }

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Selection by code: no delegate calls.
    void selectRowAtIndexPath(IndexPath indexPath, bool animated = false);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated = false);
    void scrollToRowAtIndexPath(IndexPath indexPath, bool animated = false);

    // A finger's tap on a row: selects it and tells the delegate. False for a row not shown or
    // when selection is off.
    bool tapRow(IndexPath indexPath);
    // A swipe and a tap on the delete button of a row. False when the row cannot be deleted.
    bool swipeToDelete(IndexPath indexPath);

  protected:
    void contentOffsetChanged() override;
    void layoutSubviews() override;

  private:
    struct Section {
        int rows = 0;
        double headerTop = 0;
        double headerHeight = 0;
        std::string headerTitle;
        std::shared_ptr<View> headerView;
        std::shared_ptr<View> footerView;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
    };

    void reloadOnce();
    void recycleCells();
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void layOutSections(TableViewDataSource& source);
    double layOutSection(TableViewDataSource& source, int index, double top);
    void placeView(const std::shared_ptr<View>& view, double top, double height);
    // The content's band a cell exists in: from a viewport's height above the viewport to one below.
    std::pair<double, double> nearBand() const;
    std::vector<IndexPath> rowsNearViewport() const;
    // Gives back the cells of rows out of the band and asks for those of rows come into it.
    void fillCells();
    void fillCellsOnce();
    void showCell(TableViewDataSource& source, IndexPath indexPath);

    Style style_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::shared_ptr<View> tableHeaderView_;
    std::map<std::string, CellFactory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> cells_;
    std::vector<Section> sections_;
    std::vector<std::string> indexTitles_;
    std::optional<IndexPath> selected_;
    bool layingOut_ = false;
    ReloadPass reloadPass_;
    // A cell asked for may scroll the table: the cells are filled again after, not under the pass.
    ReloadPass fillPass_;
};

}  // namespace kit
