#pragma once

#include "circles/GuildRootTableViewCell.h"
#include "circles/ZQBlockDataSource.h"
#include "records/ZQGuildInfo.h"

// The rows of a circle list.
class GuildRootData : public ZQBlockDataSource<ZQGuildInfo, GuildRootTableViewCell> {
  public:
    using ZQBlockDataSource::ZQBlockDataSource;
    // Every circle list fills its rows with the cell's own configureForCell.
    static std::shared_ptr<GuildRootData> makeWithCellConfigure();
};
