/*
 * Lists the user's circles and posts one run picture into the circle tapped. A pull runs
 * requestGuildList, whose answer goes through dealWithGuildResult into guildArray and dataSource.
 * A tap opens the shared panel; its issue code starts requestIssue, which uploads imageData, and a
 * successful upload leads to sendPost, which posts the file name with shareDesc. The circle's id
 * is carried along that whole chain, so a list arriving meanwhile does not change where the post
 * goes. viewDidLoad has to run before any request, as it makes the showLoad they use.
 */
#include "circles/MineGuildViewController.h"

#include <cstdint>

#include "circles/CircleWrites.h"
#include "circles/RecordShareView.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"
#include "ui/PendingWriteGate.h"
#include "ui/UploadedFileNames.h"

namespace {

constexpr double mineOverlayTop = 74;
constexpr double mineBarHeight = 64;

}  // namespace

void MineGuildViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    auto table = kit::View::named(
        "tableView", kit::View::make<kit::TableView>(
                         kit::Rect::make(0, mineBarHeight, bounds.width(), bounds.height() - mineBarHeight)));
    view()->addSubview(table);
    // A plain pointer: the view tree owns the table, so this stays valid while the table is a
    // subview.
    tableView = table.get();
    kit::SceneBuilder scene(*this, *view());
    scene.button("btnBack", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBackBtn:", &MineGuildViewController::doBackBtn);
}

void MineGuildViewController::viewDidLoad() {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // The overlay's offset follows the layout scale: at a scale of 1.25, 74 becomes 92.5.
    showLoad = ZQShowMessage::initView(
        view(),
        static_cast<float>(mineOverlayTop * static_cast<float>(kit::Screen::mainScreen().layoutScale())));
    dataSource = GuildRootData::makeWithCellConfigure();
    tableView->dataSource = dataSource;
    tableView->setDelegate(weakAs<kit::TableViewDelegate>());
    tableView->registerNib(GuildRootTableViewCell::nibName, GuildRootTableViewCell::nibName);
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    // Made last: a pull runs requestGuildList, which needs showLoad, and its answer fills
    // dataSource.
    tugLoad = ZQTugPullDownAndUp::reloadingOnPullDown(
        std::static_pointer_cast<kit::TableView>(tableView->shared_from_this()), view(),
        kit::weakly(this, [](MineGuildViewController& screen) { screen.requestGuildList(); }));
}

void MineGuildViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void MineGuildViewController::requestGuildList() {
    // Without user info the id goes out as an empty value and the request is still made.
    const kit::Value userId = userInfo ? userInfo->userId : kit::Value();
    guildRequest = ZQUrlRequest<ZQGuildInfo>::initWithRequestBody(
        XmlCommand("findMySocs").field("userId", userId).text(), "soc", listConnectId, true,
        showLoad->nextLoad(lists_.next(*this)));
    guildRequest->requestResult(*this, [](MineGuildViewController& screen, const ZQError& error,
                                          const std::optional<GuildList>& list, const auto&) {
        // Code 1 adds a toast but does not end the handling: dealWithGuildResult still runs and
        // finishes the pull.
        if (error.code == 1) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
        }
        screen.dealWithGuildResult(list);
    });
}

void MineGuildViewController::dealWithGuildResult(const std::optional<GuildList>& list) {
    // A refusal returns before guildArray and dataSource are touched, so the rows on screen stay.
    if (list && ZQObjectReflectToCategory::isRefusal(*list)) {
        tugLoad->tugReloadingAndRefresh();
        ZQShowMessage::showMessage(UserTexts::systemBusy);
        return;
    }
    // No list at all counts as an empty one and clears the rows. dataSource gets the same list as
    // guildArray, because a tapped row number is looked up in guildArray.
    guildArray = list.value_or(GuildList{});
    dataSource->setCellItems(guildArray);
    tugLoad->doneLoadingTableViewData();
    showLoad->setNocontentState(!guildArray.empty());
}

void MineGuildViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    showSharePanel(indexPath.row);
}

void MineGuildViewController::showSharePanel(int row) {
    auto panel = RecordShareView::defaultView();
    // With 3 circles, rows 0 to 2 open the panel; another row, or a missing panel, does nothing.
    if (!panel || row < 0 || row >= static_cast<int>(guildArray.size())) {
        return;
    }
    // The circle chosen, by id: rows may move under the panel when a list comes.
    const kit::Value socId = guildArray[static_cast<std::size_t>(row)]->socId;
    // The panel still holds what its last use set, so scale, centre, text, picture and block are
    // all set again here.
    const double scale = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    panel->setTransformScale(scale, scale);
    const kit::Rect bounds = view()->bounds();
    panel->setCenter({bounds.midX(), bounds.midY()});
    panel->descLab->setText(shareDesc);
    panel->shareImg->setImage(kit::JpegCodec::decode(imageData));
    // The button is bound with the same key that requestIssue and sendPost give their writes for
    // this circle.
    PendingWriteGate::bind(*panel->issueBtn, CircleWrites::runPictureInto(socId));
    view()->addSubview(panel);
    // The panel stores the block, so a strong pointer captured in it would make the panel own
    // itself.
    std::weak_ptr<RecordShareView> weakPanel = panel;
    panel->didPressShareViewBtn(
        kit::weakly(this, [socId, weakPanel](MineGuildViewController& screen, std::int64_t code) {
            // Cancel only closes. Another code starts the upload first, and the panel goes away
            // without waiting for its result.
            if (code != RecordShareView::cancelCode) {
                screen.requestIssue(socId);
            }
            if (auto shown = weakPanel.lock()) {
                shown->removeFromSuperview();
            }
        }));
}

void MineGuildViewController::requestIssue(const kit::Value& socId) {
    // No picture could be made of the run: an empty upload would post a broken picture.
    if (imageData.empty()) {
        ZQShowMessage::showMessage(noPictureText);
        return;
    }
    auto upload = UrlPostImg::initWithImageData(
        {imageData},
        ReplyContext::writeBy(*this, CircleWrites::runPictureInto(socId)).covering(showLoad->loading()));
    upload->urlPostChangeImg(
        kit::weakly(this, [socId](MineGuildViewController& screen,
                                  const std::optional<std::string>& fileNames, const ZQError& error) {
            // The 1 matches the single picture uploaded. An error code other than 0, or no usable
            // name from toSend, ends here without a post.
            const auto pics = error.code == 0 ? UploadedFileNames::toSend(1, fileNames) : std::nullopt;
            if (pics) {
                screen.sendPost(socId, *pics);
            }
        }));
}

void MineGuildViewController::sendPost(const kit::Value& socId, const std::string& fileNames) {
    const kit::Value userId = userInfo ? userInfo->userId : kit::Value();
    XmlCommand command("addPost");
    command.field("socId", socId).field("pics", fileNames).field("text", shareDesc).field("userId", userId);
    UrlPostImgePath::initWithPostUrl(
        command.text(),
        ReplyContext::writeBy(*this, CircleWrites::runPictureInto(socId)).covering(showLoad->loading()))
        ->urlPostImagePathToServer(kit::weakly(
            this, [](MineGuildViewController&, const std::optional<std::string>&, const ZQError& error) {
                // Only code 0 brings the success toast; other results show nothing from this
                // handler.
                if (error.code == 0) {
                    ZQShowMessage::showMessage("发布成功");
                }
            }));
}
