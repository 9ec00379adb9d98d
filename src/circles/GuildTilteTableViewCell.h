#pragma once

#include <memory>

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "records/ZQGuildInfo.h"

// The circle home's title row: member count and city, shown as received.
class GuildTilteTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "GuildTilteTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    void configureForCell(const ZQGuildInfo& info);

    // Outlets, owned by the cell's view tree.
    kit::Label* guildMember = nullptr;
    kit::Label* guildLocation = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
