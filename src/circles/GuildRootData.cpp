#include "circles/GuildRootData.h"

#include <algorithm>

#include "circles/CircleWrites.h"
#include "kit/foundation/Weakly.h"
#include "ui/RecordNews.h"

std::shared_ptr<GuildRootData> GuildRootData::makeWithCellConfigure() {
    auto source = std::make_shared<GuildRootData>(
        GuildRootTableViewCell::nibName, [](const std::shared_ptr<ZQGuildInfo>& guild,
                                            GuildRootTableViewCell& cell) { cell.configureForCell(*guild); });
    RecordNews::listenToValue(
        source, CircleWrites::logoNews,
        kit::weakly(source, [](GuildRootData& rows, const kit::Value& socId, const kit::Value& jpeg) {
            rows.logoTaken(socId, jpeg);
        }));
    return source;
}

std::shared_ptr<kit::TableViewCell> GuildRootData::cellForRowAtIndexPath(kit::TableView& table,
                                                                         kit::IndexPath indexPath) {
    table_ = std::static_pointer_cast<kit::TableView>(table.shared_from_this());
    auto cell = ZQBlockDataSource::cellForRowAtIndexPath(table, indexPath);
    auto* row = dynamic_cast<GuildRootTableViewCell*>(cell.get());
    if (const TakenLogo* taken = takenLogoOf(*itemAtIndexPath(indexPath)); row && taken) {
        row->showLogo(taken->jpeg);
    }
    return cell;
}

void GuildRootData::logoTaken(const kit::Value& socId, const kit::Value& jpeg) {
    const auto shown = std::find_if(items.begin(), items.end(), [&socId](const auto& guild) {
        return guild->socId.text() == socId.text();
    });
    if (shown == items.end()) {
        return;
    }
    takenLogos_[socId.text()] = TakenLogo{(*shown)->socLogo.text(), jpeg};
    if (auto table = table_.lock()) {
        table->reloadData();
    }
}

const GuildRootData::TakenLogo* GuildRootData::takenLogoOf(const ZQGuildInfo& guild) const {
    const auto taken = takenLogos_.find(guild.socId.text());
    if (taken == takenLogos_.end() || taken->second.replacedUrl != guild.socLogo.text()) {
        return nullptr;
    }
    return &taken->second;
}
