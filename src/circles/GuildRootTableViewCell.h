#pragma once

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "records/ZQGuildInfo.h"

// A circle in a circle list: logo, name, number of members and city.
class GuildRootTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "GuildRootTableViewCell";
    static constexpr const char* logoPlaceholder = "BigLoad";
    static constexpr const char* hintImage = "GuildArrow";

    GuildRootTableViewCell();

    void configureForCell(const ZQGuildInfo& guild);
    // The logo as a JPEG, in place of the record's address.
    void showLogo(const kit::Value& jpeg);

    kit::ImageView* guildHead = nullptr;
    kit::Label* guildName = nullptr;
    kit::Label* guildMember = nullptr;
    kit::Label* guildLocation = nullptr;
    kit::ImageView* guildHint = nullptr;
};
