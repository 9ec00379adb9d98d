#pragma once

#include <map>
#include <memory>
#include <string>

#include "circles/GuildRootTableViewCell.h"
#include "circles/ZQBlockDataSource.h"
#include "kit/foundation/Value.h"
#include "records/ZQGuildInfo.h"

// The rows of a circle list. A logo the server took for a circle shows on its row at once, in
// every list alive, whichever screen changed it; it gives way when a list names another logo for
// the circle than the one it replaced.
class GuildRootData : public ZQBlockDataSource<ZQGuildInfo, GuildRootTableViewCell> {
  public:
    using ZQBlockDataSource::ZQBlockDataSource;
    // Every circle list fills its rows with the cell's own configureForCell.
    static std::shared_ptr<GuildRootData> makeWithCellConfigure();

    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;

  private:
    struct TakenLogo {
        // The address the rows showed when the server took the picture.
        std::string replacedUrl;
        kit::Value jpeg;
    };

    void logoTaken(const kit::Value& socId, const kit::Value& jpeg);
    // The picture taken for that circle while its record still names the logo it replaced.
    const TakenLogo* takenLogoOf(const ZQGuildInfo& guild) const;

    std::map<std::string, TakenLogo> takenLogos_;
    std::weak_ptr<kit::TableView> table_;
};
