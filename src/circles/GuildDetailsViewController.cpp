/*
 * Runs the home of one circle: its header pictures, its rows, joining, and the owner's changes to
 * the description and pictures. Rows depend on guildInfo and the current user, so a change to the
 * record is followed by reloadRows. A successful join is announced through RecordNews, and this
 * screen takes it in through the same listener as other homes of that circle. A picture change
 * goes from the chooser through a confirming alert, an upload and a command that names the
 * uploaded file, and keeps the screen alive until it ends.
 */
#include "circles/GuildDetailsViewController.h"

#include <string>

#include "circles/CirclePicturesTaken.h"
#include "circles/CircleWrites.h"
#include "circles/GuildBrieflyViewController.h"
#include "circles/GuildTableRows.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/ReplyCode.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "ui/PendingWriteGate.h"
#include "ui/RecordNews.h"
#include "ui/SocIdReceiver.h"
#include "ui/UploadedFileNames.h"

namespace {

constexpr double titleRowHeight = 59;
constexpr double placeRowHeight = 47;
constexpr double buttonRowHeight = 80;
constexpr int confirmButton = 0;

// Any flag other than logoFlag counts as the background, as elsewhere in this file.
const char* pictureNews(std::int64_t flag) {
    return flag == GuildPictureChooser::logoFlag ? CircleWrites::logoNews : CircleWrites::backgroundNews;
}

}  // namespace

void GuildDetailsViewController::viewDidLoad() {
    // The header and rows read the record without null checks, so an opener that passed none gets
    // an empty one.
    if (!passInfo) {
        passInfo = std::make_shared<ZQGuildInfo>();
    }
    cellHeight = 0;
    // The header reads passInfo because setUpForm, which takes the record, runs only afterwards.
    createHeaderView();
    // The null argument is the name block: this layout has no name row to fill.
    setUpForm(rowCount, passInfo, nullptr,
              [](const std::shared_ptr<ZQGuildInfo>& info, GuildTilteTableViewCell& cell) {
                  cell.configureForCell(*info);
              });
    createDataSource->didPressCreateBtn(
        kit::weakly(this, [](GuildDetailsViewController& screen) { screen.requestAddsoc(); }));
    // Listening starts after setUpForm because the handlers compare ids against guildInfo.
    followCircleNews();
    tableView->reloadData();
}

// What the server took about this circle from any of its homes shows on this one too, the sender
// included.
void GuildDetailsViewController::followCircleNews() {
    RecordNews::listen(
        shared_from_this(), CircleWrites::joinNews,
        kit::weakly(this, [](GuildDetailsViewController& screen, const kit::Value& socId, bool) {
            if (screen.showsCircle(socId)) {
                // Any present state counts as membership, so after the reload the join button is
                // hidden and the space and chat room rows appear.
                screen.guildInfo->state = "0";
                screen.reloadRows();
            }
        }));
    RecordNews::listenToValue(shared_from_this(), CircleWrites::descriptionNews,
                              kit::weakly(this, [](GuildDetailsViewController& screen,
                                                   const kit::Value& socId, const kit::Value& text) {
                                  if (screen.showsCircle(socId)) {
                                      screen.guildInfo->desc = text;
                                      screen.reloadRows();
                                  }
                              }));
    followPictureNews(CircleWrites::logoNews, &GuildFormScreen::guildHead);
    followPictureNews(CircleWrites::backgroundNews, &GuildFormScreen::guildBackImg);
}

// The member pointer lets one handler serve both pictures. It is resolved when the news arrives,
// so the image view the screen holds at that moment is the one that changes.
void GuildDetailsViewController::followPictureNews(
    const char* news, std::shared_ptr<kit::ImageView> GuildFormScreen::*picture) {
    RecordNews::listenToValue(shared_from_this(), news,
                              kit::weakly(this, [picture](GuildDetailsViewController& screen,
                                                          const kit::Value& socId, const kit::Value& jpeg) {
                                  if (screen.showsCircle(socId)) {
                                      (screen.*picture)->setImage(kit::JpegCodec::decode(jpeg.text()));
                                  }
                              }));
}

// A picture taken since the record was loaded stands for the one it still names.
void GuildDetailsViewController::showPicture(kit::ImageView& picture, const char* news,
                                             const std::string& url, const char* placeholder) const {
    // The lookup uses the same three values namePicture hands to CirclePicturesTaken::take: the
    // news name, the circle's id and the URL that was replaced.
    if (const auto taken = CirclePicturesTaken::over(news, passInfo->socId, url)) {
        picture.setImage(kit::JpegCodec::decode(*taken));
    } else {
        picture.setImageWithURL(url, kit::Image::named(placeholder));
    }
}

// News arrives for other circles too, so each handler asks this before it touches the screen.
bool GuildDetailsViewController::showsCircle(const kit::Value& socId) const {
    return guildInfo->socId.text() == socId.text();
}

void GuildDetailsViewController::createHeaderView() {
    auto header = makeHeader();
    showPicture(*guildBackImg, CircleWrites::backgroundNews, passInfo->backLogo.text(), "GuildBack");
    showPicture(*guildHead, CircleWrites::logoNews, passInfo->socLogo.text(), "GuildHeadIcon");
    // The upload and the command naming it are one write: a second change waits for its answer.
    PendingWriteGate::bind(*guildBackImg, CircleWrites::backgroundOf(passInfo->socId));
    PendingWriteGate::bind(*guildHead, CircleWrites::logoOf(passInfo->socId));
    iDLabel = header->iDLabel;
    nameLab = header->nameLab;
    iDLabel->setText("ID." + passInfo->socId.text());
    nameLab->setText(passInfo->socName.text());
}

bool GuildDetailsViewController::isOwner() const {
    return guildInfo && GuildCreateDateSource::isOwner(userInfo.get(), *guildInfo);
}

// The record is handed over again before the reload, so the data source's rows and the heights
// measured here come from the same one.
void GuildDetailsViewController::reloadRows() {
    createDataSource->setCellItems(rowCount, guildInfo);
    tableView->reloadData();
}

// Rows.

double GuildDetailsViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    switch (indexPath.row) {
        case titleRow:
            return titleRowHeight;
        case brieflyRow:
            // Rows are measured before their cells are filled: the height comes from the text
            // itself, so a new description never shows in the last one's height.
            cellHeight = GuildBrieflyTableViewCell::rowHeight(guildInfo->desc);
            return cellHeight;
        case membersRow:
        case spaceRow:
        case chatRoomRow:
        case requestsRow:
            // This must stay the test placeCell uses, or a hidden row would leave a gap. For a
            // user who is neither member nor owner, the members row keeps 47 and the other three
            // get 0.
            return GuildCreateDateSource::homeRowShown(indexPath.row, userInfo.get(), *guildInfo)
                       ? placeRowHeight
                       : 0;
        // The button row keeps its 80 for members as well, although its button is hidden from
        // them.
        default:
            return buttonRowHeight;
    }
}

void GuildDetailsViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    switch (indexPath.row) {
        case brieflyRow:
            // The description row is visible to everyone, so the tap itself has to be limited to
            // the owner.
            if (isOwner()) {
                performSegueWithIdentifier(brieflySegue);
            }
            break;
        case membersRow:
            performSegueWithIdentifier(membersSegue);
            break;
        case spaceRow:
            performSegueWithIdentifier(topicSegue);
            break;
        case chatRoomRow:
            performSegueWithIdentifier(chatRoomSegue);
            break;
        case requestsRow:
            if (isOwner()) {
                performSegueWithIdentifier(verifySegue, guildInfo);
            }
            break;
        default:
            break;
    }
}

void GuildDetailsViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    const std::string& identifier = segue.identifier();
    // The casts ask for what a destination can receive, not for its class: any screen implementing
    // the interface gets the record, and one that does not is opened without it.
    if (identifier == membersSegue || identifier == verifySegue) {
        if (auto* receiver = dynamic_cast<GuildInfoReceiver*>(segue.destination().get())) {
            receiver->setPassInfo(guildInfo);
        }
    } else if (identifier == topicSegue || identifier == chatRoomSegue) {
        // These two destinations are handed only the circle's id, not the record.
        if (auto* receiver = dynamic_cast<SocIdReceiver*>(segue.destination().get())) {
            receiver->setPassSocId(guildInfo->socId);
        }
    } else if (identifier == brieflySegue) {
        if (auto* editor = dynamic_cast<GuildBrieflyViewController*>(segue.destination().get())) {
            editor->setPassInfo(guildInfo);
            editor->didPressSaveBriefly(
                kit::weakly(this, [](GuildDetailsViewController& screen, const std::string& text) {
                    screen.guildInfo->desc = text;
                    screen.reloadRows();
                }));
        }
    }
}

// Joining.

void GuildDetailsViewController::requestAddsoc() {
    const kit::Value userId = userInfo ? userInfo->userId : kit::Value();
    // The write key is the one buttonWrite binds the join button to, which ties the button to this
    // request while it is pending.
    addSoc = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand("addInToSoc").field("socId", guildInfo->socId).field("userId", userId).text(),
        std::nullopt, joinConnectId, false,
        ReplyContext::writeBy(*this, CircleWrites::joinOf(guildInfo->socId)).covering(showLoad->loading()));
    addSoc->requestResult(*this, [](GuildDetailsViewController& screen, const ZQError& error, const auto&,
                                    const std::shared_ptr<ZQRtInfo>& record) {
        // Only code 1 ends here with its own message. Any other outcome without a record continues
        // with an empty one, and dealWithRequestAddSoc picks the message.
        if (error.code == 1) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
            return;
        }
        screen.dealWithRequestAddSoc(record ? *record : ZQRtInfo{});
    });
}

// A refusal has its own message, any other code but 0 is reported as a busy system, and 0 means
// the join was taken.
void GuildDetailsViewController::dealWithRequestAddSoc(const ZQRtInfo& info) {
    const auto rt = ReplyCode::of(info.rt);
    if (rt == ReplyCode::refused) {
        ZQShowMessage::showMessage("申请失败");
    } else if (rt != 0) {
        ZQShowMessage::showMessage(UserTexts::systemBusy);
    } else {
        ZQShowMessage::showMessage("申请成功");
        // The record is not changed here: the listener set in followCircleNews sets its state, on
        // this screen and on other homes showing the circle.
        RecordNews::tell(CircleWrites::joinNews, guildInfo->socId, true);
    }
}

// Pictures.

void GuildDetailsViewController::tapGuildImagView(int tag) {
    // Anyone can tap the header pictures, but only the owner gets the chooser.
    if (!isOwner()) {
        return;
    }
    functionFlag = tag - GuildHeaderView::backgroundTag;
    pictureChooser->choose(functionFlag);
}

// Unlike on the creation form, the header does not change yet: the bytes are only stored, and the
// user is asked to confirm first.
void GuildDetailsViewController::pictureChosen(std::int64_t flag, const std::vector<std::uint8_t>& jpeg) {
    // uploadPicture reads this flag once the alert is confirmed, so it must name the picture that
    // was just chosen.
    functionFlag = flag;
    const bool logo = flag == GuildPictureChooser::logoFlag;
    (logo ? headData : backImgData) = jpeg;
    auto alert =
        kit::AlertView::make("", logo ? "确定更改圈子头像" : "确定更改圈子背景",
                             weakAs<kit::AlertViewDelegate>(), UserTexts::confirm, {UserTexts::cancel});
    // The alert's answer comes back through a shared delegate method, which recognises it by this
    // tag.
    alert->tag = logo ? logoAlertTag : backgroundAlertTag;
    alert->show();
}

void GuildDetailsViewController::clickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // Cancelling sends nothing; the stored bytes simply wait to be replaced by the next choice.
    if (buttonIndex == confirmButton && (alert.tag == logoAlertTag || alert.tag == backgroundAlertTag)) {
        uploadPicture();
    }
}

void GuildDetailsViewController::uploadPicture() {
    // Flag and bytes are copied because another choice may overwrite functionFlag and the stored
    // picture while this upload is under way.
    const std::int64_t flag = functionFlag;
    const std::vector<std::uint8_t> jpeg = flag == GuildPictureChooser::logoFlag ? headData : backImgData;
    // A picture change runs to its end even when the screen was left meanwhile.
    auto self = std::static_pointer_cast<GuildDetailsViewController>(shared_from_this());
    UrlPostImg::initWithImageData(
        {std::string(jpeg.begin(), jpeg.end())},
        ReplyContext::writeBy(*this, pictureWritten(flag)).covering(showLoad->loading()))
        ->urlPostChangeImg(
            [self, flag, jpeg](const std::optional<std::string>& fileNames, const ZQError& error) {
                // One picture was sent, so one name is expected back; without it the command is
                // not sent and the circle keeps its old picture.
                const auto names = error.code == 0 ? UploadedFileNames::toSend(1, fileNames) : std::nullopt;
                if (names) {
                    self->namePicture(*names, flag, jpeg);
                }
            });
}

void GuildDetailsViewController::namePicture(const std::string& fileName, std::int64_t flag,
                                             const std::vector<std::uint8_t>& jpeg) {
    const bool logo = flag == GuildPictureChooser::logoFlag;
    // Command and field must change together: the logo goes out as socLogo in
    // updateSocInfoSetSocLogo, the background as backLogo in updateSocInfoSetBackLogo.
    XmlCommand command(logo ? "updateSocInfoSetSocLogo" : "updateSocInfoSetBackLogo");
    command.field("socId", guildInfo->socId).field(logo ? "socLogo" : "backLogo", fileName);
    // The strong reference carries the screen through this second step too, since the reply still
    // needs its record.
    auto self = std::static_pointer_cast<GuildDetailsViewController>(shared_from_this());
    UrlPostImgePath::initWithPostUrl(
        command.text(), ReplyContext::writeBy(*this, pictureWritten(flag)).covering(showLoad->loading()))
        ->urlPostImagePathToServer([self, flag, jpeg](const std::optional<std::string>&,
                                                      const ZQError& error) {
            // On failure the picture is not recorded as taken, so the old one stays on show.
            if (error.code != 0) {
                return;
            }
            ZQShowMessage::showMessage("更改成功");
            // This is the URL the record still names. It is left unchanged, because showPicture
            // looks the new picture up by the URL it replaced.
            const kit::Value& replaced =
                flag == GuildPictureChooser::logoFlag ? self->guildInfo->socLogo : self->guildInfo->backLogo;
            CirclePicturesTaken::take(pictureNews(flag), self->guildInfo->socId, replaced.text(),
                                      std::string(jpeg.begin(), jpeg.end()));
        });
}

// The upload and the command naming it are one write of that picture.
std::string GuildDetailsViewController::pictureWritten(std::int64_t flag) const {
    return flag == GuildPictureChooser::logoFlag ? CircleWrites::logoOf(guildInfo->socId)
                                                 : CircleWrites::backgroundOf(guildInfo->socId);
}
