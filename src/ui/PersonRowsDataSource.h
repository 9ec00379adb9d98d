#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/TableView.h"
#include "kit/ui/TableViewDataSource.h"
#include "records/ZQPersonInfo.h"
#include "ui/ZQMemberTableViewCell.h"

// One section of person rows in ZQMemberTableViewCell, each filled by the list's block: a circle's
// members and join requests, the supporters of a post. Nothing can be swiped here.
class PersonRowsDataSource : public kit::TableViewDataSource {
  public:
    using Item = std::shared_ptr<ZQPersonInfo>;
    using ConfigureCellBlock = std::function<void(const ZQPersonInfo& item, ZQMemberTableViewCell& cell)>;

    PersonRowsDataSource(std::string identifier, ConfigureCellBlock configure)
        : cellIdentifier(std::move(identifier)), configureCellBlock(std::move(configure)) {}
    static std::shared_ptr<PersonRowsDataSource> initWithCellIdentifier(std::string identifier,
                                                                        ConfigureCellBlock configure) {
        return std::make_shared<PersonRowsDataSource>(std::move(identifier), std::move(configure));
    }

    void setCellItems(std::vector<Item> cellItems) { items = std::move(cellItems); }
    // nullptr for a row past the end.
    Item itemAtIndexPath(kit::IndexPath indexPath) const;

    int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(items.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;

    std::vector<Item> items;
    std::string cellIdentifier;
    ConfigureCellBlock configureCellBlock;

  protected:
    // A last touch on a freshly configured cell.
    virtual void finishCell(ZQMemberTableViewCell&, kit::IndexPath) {}
};
