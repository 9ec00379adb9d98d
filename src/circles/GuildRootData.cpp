/*
 * Fills circle rows and keeps their logos current. News of a changed logo reloads the table, and
 * each cell request then looks for a taken picture to show over the record's own.
 */
#include "circles/GuildRootData.h"

#include "circles/CirclePicturesTaken.h"
#include "circles/CircleWrites.h"
#include "kit/foundation/Weakly.h"
#include "ui/RecordNews.h"

std::shared_ptr<GuildRootData> GuildRootData::makeWithCellConfigure() {
    auto source = std::make_shared<GuildRootData>(
        GuildRootTableViewCell::nibName, [](const std::shared_ptr<ZQGuildInfo>& guild,
                                            GuildRootTableViewCell& cell) { cell.configureForCell(*guild); });
    RecordNews::listenToValue(
        source, CircleWrites::logoNews,
        kit::weakly(source, [](GuildRootData& rows, const kit::Value&, const kit::Value&) {
            // No table is known until a first row has been asked for; news before that has nothing
            // to redraw.
            if (auto table = rows.table_.lock()) {
                table->reloadData();
            }
        }));
    return source;
}

std::shared_ptr<kit::TableViewCell> GuildRootData::cellForRowAtIndexPath(kit::TableView& table,
                                                                         kit::IndexPath indexPath) {
    table_ = std::static_pointer_cast<kit::TableView>(table.shared_from_this());
    auto cell = ZQBlockDataSource::cellForRowAtIndexPath(table, indexPath);
    auto* row = dynamic_cast<GuildRootTableViewCell*>(cell.get());
    const auto& guild = *itemAtIndexPath(indexPath);
    // Must follow the base call, because configureForCell sets the record's logo and would cover
    // the taken one.
    if (const auto taken =
            CirclePicturesTaken::over(CircleWrites::logoNews, guild.socId, guild.socLogo.text());
        row && taken) {
        row->showLogo(*taken);
    }
    return cell;
}
