#pragma once

#include "circles/GuildTypeTableViewCell.h"
#include "circles/ZQAGuildType.h"
#include "circles/ZQBlockDataSource.h"

// The rows of a circle-type list.
class GuildTypeDataSource : public ZQBlockDataSource<ZQAGuildType, GuildTypeTableViewCell> {
  public:
    using ZQBlockDataSource::ZQBlockDataSource;
};
