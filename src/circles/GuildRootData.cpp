#include "circles/GuildRootData.h"

std::shared_ptr<GuildRootData> GuildRootData::makeWithCellConfigure() {
    return std::make_shared<GuildRootData>(
        GuildRootTableViewCell::nibName, [](const std::shared_ptr<ZQGuildInfo>& guild,
                                            GuildRootTableViewCell& cell) { cell.configureForCell(*guild); });
}
