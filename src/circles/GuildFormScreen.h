#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "circles/GuildCreateDateSource.h"
#include "circles/GuildHeaderView.h"
#include "circles/GuildPictureChooser.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "ui/ZQShowMessage.h"

// What the circle home and the circle creation form are built from: a table under a header of
// the circle's background and logo, the rows of GuildCreateDateSource, the loading overlay, the
// back button, and the choice of a new logo or background.
class GuildFormScreen : public kit::ViewController, public kit::TableViewDelegate {
  public:
    void loadView() override;
    void doBackBtn();
    // A tap on a header picture, by its tag.
    virtual void tapGuildImagView(int tag) = 0;

    double cellHeight = 0;
    kit::TableView* tableView = nullptr;
    std::shared_ptr<kit::ImageView> guildBackImg;
    std::shared_ptr<kit::ImageView> guildHead;
    std::shared_ptr<GuildCreateDateSource> createDataSource;
    std::shared_ptr<ZQGuildInfo> guildInfo;
    std::int64_t functionFlag = GuildPictureChooser::backgroundFlag;
    std::vector<std::uint8_t> backImgData;
    std::vector<std::uint8_t> headData;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<GuildPictureChooser> pictureChooser;

  protected:
    // The header, made the table's header view, its pictures' taps going to tapGuildImagView.
    std::shared_ptr<GuildHeaderView> makeHeader();
    // The rows of `info` (which becomes `guildInfo`) on the table, the description row's height
    // kept in `cellHeight`; the name block makes the creation form's rows, the title block the
    // circle home's. Then the hidden overlay and the picture chooser.
    void setUpForm(std::int64_t rows, std::shared_ptr<ZQGuildInfo> info,
                   GuildCreateDateSource::CellBlock<GuildNameTableViewCell> nameBlock,
                   GuildCreateDateSource::CellBlock<GuildTilteTableViewCell> titleBlock);
    // A new picture was chosen and encoded for the logo or the background.
    virtual void pictureChosen(std::int64_t flag, const std::vector<std::uint8_t>& jpeg) = 0;
};
