/*
 * Holds the picked pictures and the block that draws one into a cell, and answers the collection
 * view's questions from them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/CollectionView.h"
#include "kit/ui/Image.h"

// The grid of picked pictures: one cell per picture, then an "ADD" cell while fewer than nine
// are picked.
class ZQCollentionDataSource : public kit::CollectionViewDataSource {
  public:
    // Decides only whether the extra cell is offered; setCellItems does not cut a longer list to
    // it.
    static constexpr std::size_t maximumPictures = 9;

    using Item = std::shared_ptr<kit::Image>;
    using ConfigureCellBlock = std::function<void(const Item& item, kit::CollectionViewCell& cell)>;

    ZQCollentionDataSource(std::string cellIdentifier, ConfigureCellBlock configureCellBlock)
        : cellIdentifier(std::move(cellIdentifier)), configureCellBlock(std::move(configureCellBlock)) {}

    // Replaces the whole list and nothing more: reloading the collection view is left to the
    // caller.
    void setCellItems(std::vector<Item> cellItems) { items = std::move(cellItems); }
    // Null for a row that has no picture, which includes the "ADD" cell, so callers can tell the
    // two apart.
    Item itemAtIndexPath(kit::IndexPath indexPath) const;

    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collection,
                                                                    kit::IndexPath indexPath) override;

    std::vector<Item> items;
    std::string cellIdentifier;
    ConfigureCellBlock configureCellBlock;
};
