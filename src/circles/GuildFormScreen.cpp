/*
 * Builds the parts that the circle screens share and passes their events on to the derived class.
 * loadView has to run first, because makeHeader and setUpForm both work on the table it creates.
 * setUpForm then connects the rows, the overlay and the picture chooser. Header taps and encoded
 * pictures come back through weak callbacks to virtual methods, so the derived screen decides what
 * they do.
 */
#include "circles/GuildFormScreen.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UserTexts.h"
#include "store/ZQFileCenter.h"

namespace {

constexpr double formOverlayTop = 74;

}  // namespace

void GuildFormScreen::loadView() {
    kit::ViewController::loadView();
    auto table =
        kit::View::named("tableView", kit::View::make<kit::TableView>(kit::Screen::mainScreen().bounds()));
    view()->addSubview(table);
    // The view keeps the table alive once the local pointer ends; tableView doesn't own it.
    tableView = table.get();
    kit::SceneBuilder scene(*this, *view());
    scene.button("btnBack", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &GuildFormScreen::doBackBtn);
}

void GuildFormScreen::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

std::shared_ptr<GuildHeaderView> GuildFormScreen::makeHeader() {
    auto header = GuildHeaderView::make(
        kit::Screen::mainScreen().width(),
        kit::weakly(this, [](GuildFormScreen& screen, int tag) { screen.tapGuildImagView(tag); }));
    guildBackImg = header->guildBackImg;
    guildHead = header->guildHead;
    tableView->setTableHeaderView(header);
    return header;
}

void GuildFormScreen::setUpForm(std::int64_t rows, std::shared_ptr<ZQGuildInfo> info,
                                GuildCreateDateSource::CellBlock<GuildNameTableViewCell> nameBlock,
                                GuildCreateDateSource::CellBlock<GuildTilteTableViewCell> titleBlock) {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // The screen holds the data source and the data source holds this block, so a strong pointer
    // here would keep both alive for ever. shared_from_this also needs a screen that a shared_ptr
    // already owns.
    std::weak_ptr<GuildFormScreen> weakSelf = std::static_pointer_cast<GuildFormScreen>(shared_from_this());
    createDataSource = std::make_shared<GuildCreateDateSource>(
        std::move(nameBlock),
        [weakSelf](const std::shared_ptr<ZQGuildInfo>& record, GuildBrieflyTableViewCell& cell) {
            const double height = cell.configureForCell(*record);
            if (auto screen = weakSelf.lock()) {
                screen->cellHeight = height;
            }
        },
        std::move(titleBlock));
    // `info` is empty after this move, so the next line has to read guildInfo.
    guildInfo = std::move(info);
    createDataSource->setCellItems(rows, guildInfo);
    // The name of a nib doubles as its reuse identifier.
    for (const char* nib : {GuildBrieflyTableViewCell::nibName, GuildNameTableViewCell::nibName,
                            GuildTilteTableViewCell::nibName, GuildPlaceTableViewCell::nibName}) {
        tableView->registerNib(nib, nib);
    }
    tableView->dataSource = createDataSource;
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    const float scale = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    showLoad = ZQShowMessage::initView(view(), static_cast<float>(formOverlayTop * scale));
    showLoad->setLoadState(true);
    pictureChooser = GuildPictureChooser::make(
        *this,
        kit::weakly(this, [](GuildFormScreen& screen, std::int64_t flag,
                             const std::vector<std::uint8_t>& jpeg) { screen.pictureChosen(flag, jpeg); }));
}
