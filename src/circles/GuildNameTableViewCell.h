#pragma once

#include <memory>

#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "records/ZQGuildInfo.h"

// The name row of the circle creation form.
class GuildNameTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "GuildNameTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    void configureForCell(const ZQGuildInfo& info);

    // Outlet, owned by the cell's view tree.
    kit::TextField* guildText = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
