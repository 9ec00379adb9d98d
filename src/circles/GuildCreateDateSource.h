#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "circles/GuildBrieflyTableViewCell.h"
#include "circles/GuildNameTableViewCell.h"
#include "circles/GuildPlaceTableViewCell.h"
#include "circles/GuildTilteTableViewCell.h"
#include "circles/ZQSearchText.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewDataSource.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"

// The rows of the circle creation form and of the circle home. A title block selects the circle
// home's layout (title, description, members, space, chat room, requests, join button); without
// one the rows are the creation form's (heading, name, description, type, create button).
class GuildCreateDateSource : public kit::TableViewDataSource,
                              public std::enable_shared_from_this<GuildCreateDateSource> {
  public:
    template <class Cell>
    using CellBlock = std::function<void(const std::shared_ptr<ZQGuildInfo>& info, Cell& cell)>;
    using NameTextBlock = std::function<void(std::int64_t state)>;
    using CreateBlock = std::function<void()>;

    static constexpr const char* plainCellIdentifier = "cell";
    static constexpr const char* formButtonName = "createBtn";

    // Reads the current user, which decides the owner's rows.
    GuildCreateDateSource(CellBlock<GuildNameTableViewCell> configureNameCellBlock,
                          CellBlock<GuildBrieflyTableViewCell> configureBrieflyCellBlock,
                          CellBlock<GuildTilteTableViewCell> othersCellBlock);

    void setCellItems(std::int64_t rows, std::shared_ptr<ZQGuildInfo> info);
    void textFiledDidEditState(NameTextBlock block) { nameTextBlock = std::move(block); }
    void didPressCreateBtn(CreateBlock block) { createBlock = std::move(block); }
    void doCreateBtn();

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;

    // The record's `state` is present.
    static bool isMember(const ZQGuildInfo& info);
    // The user's id equals the record's owner id exactly.
    static bool isOwner(const UserInfo* user, const ZQGuildInfo& info);
    // Whether a row of the circle home's layout is shown: the space and the chat room to members,
    // the join requests to the owner, every other row to anyone.
    static bool homeRowShown(int row, const UserInfo* user, const ZQGuildInfo& info);

    std::shared_ptr<ZQSearchText> nameText;
    std::int64_t items = 0;
    std::shared_ptr<ZQGuildInfo> guildInfo;
    CellBlock<GuildNameTableViewCell> nameCellBlock;
    CellBlock<GuildBrieflyTableViewCell> brieflyCellBlock;
    CellBlock<GuildTilteTableViewCell> titleCellBlock;
    NameTextBlock nameTextBlock;
    CreateBlock createBlock;
    std::shared_ptr<UserInfo> userInfo;

  private:
    std::shared_ptr<kit::TableViewCell> creationRow(kit::TableView& table, int row);
    std::shared_ptr<kit::TableViewCell> homeRow(kit::TableView& table, int row);
    std::shared_ptr<kit::TableViewCell> headingCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> nameCell(kit::TableView& table);
    std::shared_ptr<GuildBrieflyTableViewCell> brieflyCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> placeCell(kit::TableView& table, int row);
    std::shared_ptr<kit::TableViewCell> buttonCell(kit::TableView& table, const char* title, bool hidden);
    // What the button row writes: the circle's creation, or joining the circle shown.
    std::string buttonWrite() const;
    template <class Cell>
    std::shared_ptr<Cell> dequeue(kit::TableView& table);
    static std::shared_ptr<kit::TableViewCell> plainCell(kit::TableView& table);
};
