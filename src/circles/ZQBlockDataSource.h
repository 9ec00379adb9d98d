/*
 * Rows live in one vector that setCellItems replaces whole, and an index path is mapped to it by
 * row alone, whatever its section. A cell is dequeued by identifier and handed, with its record,
 * to the block. Setting the items does not reload the table, so the caller has to do that.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TableViewDataSource.h"

// A one-section table data source whose rows are records and whose cells are filled by a block
// the screen gives; the circle lists and circle-type lists share it.
template <class Record, class Cell>
class ZQBlockDataSource : public kit::TableViewDataSource {
  public:
    using Items = std::vector<std::shared_ptr<Record>>;
    using ConfigureCellBlock = std::function<void(const std::shared_ptr<Record>& record, Cell& cell)>;

    ZQBlockDataSource(std::string cellIdentifier, ConfigureCellBlock configureCellBlock)
        : cellIdentifier(std::move(cellIdentifier)), configureCellBlock(std::move(configureCellBlock)) {}

    void setCellItems(Items list) { items = std::move(list); }
    const std::shared_ptr<Record>& itemAtIndexPath(kit::IndexPath indexPath) const {
        // Throws std::out_of_range for a row past the end. The reference points into the vector
        // and dies when the items are replaced.
        return items.at(static_cast<std::size_t>(indexPath.row));
    }

    int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(items.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override {
        auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
        // A null cell or one of another class is returned unfilled.
        if (auto* typed = dynamic_cast<Cell*>(cell.get()); typed && configureCellBlock) {
            configureCellBlock(itemAtIndexPath(indexPath), *typed);
        }
        return cell;
    }

    Items items;
    std::string cellIdentifier;
    ConfigureCellBlock configureCellBlock;
};
