#pragma once

#include <memory>
#include <string>

#include "circles/GuildRootTableViewCell.h"
#include "circles/ZQBlockDataSource.h"
#include "kit/foundation/Value.h"
#include "records/ZQGuildInfo.h"

// The rows of a circle list. A logo the server took for a circle shows on its row at once, in
// every list alive, whichever screen changed it, and in every list loaded since, while the list
// names the logo it replaced (CirclePicturesTaken).
class GuildRootData : public ZQBlockDataSource<ZQGuildInfo, GuildRootTableViewCell> {
  public:
    using ZQBlockDataSource::ZQBlockDataSource;
    // Every circle list fills its rows with the cell's own configureForCell.
    static std::shared_ptr<GuildRootData> makeWithCellConfigure();

    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;

  private:
    std::weak_ptr<kit::TableView> table_;
};
