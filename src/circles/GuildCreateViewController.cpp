/*
 * Runs the circle creation form, from the first empty record to the saved circle. Name,
 * description and type are collected in guildInfo, while the pictures wait as JPEG bytes in
 * headData and backImgData. Pressing the button goes through createGuild, requestCreate and
 * sendSaveSoc in turn, each step starting only when the one before it succeeded, and created ends
 * the chain. Both network steps run under the same write key as the button.
 */
#include "circles/GuildCreateViewController.h"

#include <string>

#include "circles/CircleWrites.h"
#include "circles/GuildBrieflyViewController.h"
#include "circles/GuildCreateTypeViewController.h"
#include "circles/GuildTableRows.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "ui/ClosingWriter.h"
#include "ui/ColorHex.h"
#include "ui/UploadedFileNames.h"

namespace {

constexpr double headingRowHeight = 47;
constexpr double nameRowHeight = 62;
constexpr double typeRowHeight = 47;
constexpr double formButtonRowHeight = 80;

}  // namespace

void GuildCreateViewController::viewDidLoad() {
    view()->backgroundColor = ColorHex::colorWithHexString("edeef0");
    cellHeight = 0;
    createHeaderView();
    tableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    // The null last argument is the title block, which keeps the data source on its creation
    // layout. The record starts empty and is filled in as the user edits.
    setUpForm(
        rowCount, std::make_shared<ZQGuildInfo>(),
        [](const std::shared_ptr<ZQGuildInfo>& info, GuildNameTableViewCell& cell) {
            cell.configureForCell(*info);
        },
        nullptr);
    showLoad->loadbackView()->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapBackView", kit::weakly(this, [](GuildCreateViewController& screen, kit::TapGestureRecognizer&) {
            screen.tapBackView();
        })));
    // The data source belongs to this screen and stores the callback; a strong reference back
    // would keep both alive for good.
    createDataSource->textFiledDidEditState(kit::weakly(
        this, [](GuildCreateViewController& screen, std::int64_t state) { screen.nameEditState(state); }));
    createDataSource->didPressCreateBtn(
        kit::weakly(this, [](GuildCreateViewController& screen) { screen.createGuild(); }));
    tableView->reloadData();
}

void GuildCreateViewController::createHeaderView() {
    auto header = makeHeader();
    guildBackImg->setImageNamed("GuildBack");
    // The built-in background is encoded straight away, so backImgData is ready to upload before
    // any picture is chosen.
    if (guildBackImg->image()) {
        backImgData = kit::JpegCodec::encode(*guildBackImg->image(), GuildPictureChooser::jpegQuality);
    }
    // This icon is only a placeholder: headData stays empty, which is how createGuild knows that
    // no logo was chosen.
    guildHead->setImageNamed("GuildHeadIcon");
    header->iDLabel->setText("上传一张圈子头像");
    header->nameLab->setText("还可以上传一张背景图");
}

// The name being edited.

void GuildCreateViewController::nameEditState(std::int64_t state) {
    if (state == ZQSearchText::editingBegan) {
        // While the name is edited a tap anywhere below the header ends the editing first.
        showLoad->loadbackView()->hidden = false;
        tableViewScrollAnimation(true);
    } else if (state == ZQSearchText::editingEnded) {
        showLoad->loadbackView()->hidden = true;
        // The name reaches the record only here, when editing ends; createGuild and sendSaveSoc
        // read it from the record, not from the field.
        if (createDataSource->nameText) {
            guildInfo->socName = createDataSource->nameText->searchText->text();
        }
        tableViewScrollAnimation(false);
    }
}

// Giving up the focus ends the editing, and the rest follows in nameEditState: the name is stored,
// the overlay hidden and the table moved back.
void GuildCreateViewController::tapBackView() {
    if (createDataSource->nameText) {
        createDataSource->nameText->searchText->resignFirstResponder();
    }
}

// The shift is relative to the present centre, so each move up must be matched by one move down. A
// centre at 300 goes to 200 and back to 300; two moves up in a row would leave the table 100 too
// high.
void GuildCreateViewController::tableViewScrollAnimation(bool up) {
    kit::TableView* table = tableView;
    kit::View::animate(tableShiftSeconds, [table, up] {
        table->setCenter(
            {kit::Screen::mainScreen().width() / 2, table->center().y + (up ? -tableShift : tableShift)});
    });
}

// Rows.

double GuildCreateViewController::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    switch (indexPath.row) {
        case headingRow:
            return headingRowHeight;
        case nameRow:
            return nameRowHeight;
        case creationBrieflyRow:
            // Measured from the text, as rows are measured before their cells are filled.
            cellHeight = GuildBrieflyTableViewCell::rowHeight(guildInfo->desc);
            return cellHeight;
        case typeRow:
            return typeRowHeight;
        default:
            return formButtonRowHeight;
    }
}

void GuildCreateViewController::didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == creationBrieflyRow) {
        performSegueWithIdentifier(brieflySegue);
    } else if (indexPath.row == typeRow) {
        performSegueWithIdentifier(typeSegue);
    }
}

void GuildCreateViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() == brieflySegue) {
        if (auto* editor = dynamic_cast<GuildBrieflyViewController*>(segue.destination().get())) {
            editor->setPassInfo(guildInfo);
            editor->didPressSaveBriefly(
                kit::weakly(this, [](GuildCreateViewController& screen, const std::string& text) {
                    // The reload also measures the description row again, since its height comes
                    // from this text.
                    screen.guildInfo->desc = text;
                    screen.tableView->reloadData();
                }));
        }
    } else if (segue.identifier() == typeSegue) {
        if (auto* chooser = dynamic_cast<GuildCreateTypeViewController*>(segue.destination().get())) {
            chooser->didPressSelectSocType(kit::weakly(
                this,
                [](GuildCreateViewController& screen, const kit::Value& typeId, const kit::Value& typeName) {
                    // Both are kept because they serve different ends: the name fills the type
                    // row, the id goes out in saveSoc.
                    screen.guildInfo->socTypeName = typeName;
                    screen.guildInfo->socTypeId = typeId;
                    screen.tableView->reloadData();
                }));
        }
    }
}

// Pictures.

void GuildCreateViewController::tapGuildImagView(int tag) {
    // Flags count from backgroundTag, so the background's own tag gives 0.
    functionFlag = tag - GuildHeaderView::backgroundTag;
    pictureChooser->choose(functionFlag);
}

void GuildCreateViewController::pictureChosen(std::int64_t flag, const std::vector<std::uint8_t>& jpeg) {
    // Any flag other than logoFlag means the background. The picture shown is decoded from the
    // stored bytes, so the user sees what will be uploaded.
    const bool logo = flag == GuildPictureChooser::logoFlag;
    (logo ? headData : backImgData) = jpeg;
    (logo ? guildHead : guildBackImg)->setImage(kit::JpegCodec::decode(jpeg));
}

// Creating.

void GuildCreateViewController::showAlert(const char* message) {
    kit::AlertView::make("", message, {}, UserTexts::confirm)->show();
}

// Only the first missing entry is reported, in the order name, description, logo. Type and
// background are not required here.
void GuildCreateViewController::createGuild() {
    if (guildInfo->socName.isEmptyText()) {
        showAlert("请填写圈子名称");
    } else if (guildInfo->desc.isEmptyText()) {
        showAlert("请填写圈子描述");
    } else if (headData.empty()) {
        showAlert("请选择圈子头像");
    } else {
        requestCreate();
    }
}

void GuildCreateViewController::requestCreate() {
    // The order matters: the reply's names are matched to the pictures by position. The bytes are
    // copied into the request, so a picture chosen later does not alter this upload.
    auto upload = UrlPostImg::initWithImageData(
        {std::string(headData.begin(), headData.end()), std::string(backImgData.begin(), backImgData.end())},
        ReplyContext::writeBy(*this, CircleWrites::creation()).covering(showLoad->loading()));
    // Held weakly, so the circle is not saved once the form is gone.
    upload->urlPostChangeImg(
        kit::weakly(this, [](GuildCreateViewController& screen, const std::optional<std::string>& fileNames,
                             const ZQError& error) {
            // The logo first, then the background; a failure leaves the form as entered.
            const auto names =
                error.code == 0 ? UploadedFileNames::eachOf(uploadedPictures, fileNames) : std::nullopt;
            // Without one name for each picture there is nothing to save, and the chain stops
            // here.
            if (names) {
                screen.sendSaveSoc(names->at(0), names->at(1));
            }
        }));
}

// The current user's id goes out as regUserId, the field isOwner later compares, so the creator
// becomes the owner. Without a loaded user an empty value is sent.
void GuildCreateViewController::sendSaveSoc(const std::string& logo, const std::string& background) {
    XmlCommand command("saveSoc");
    command.field("socLogo", logo)
        .field("socName", guildInfo->socName)
        .field("desc", guildInfo->desc)
        .field("cityCode", cityCode)
        .field("regUserId", userInfo ? userInfo->userId : kit::Value())
        .field("backLogo", background)
        .field("socTypeId", guildInfo->socTypeId);
    // This uses the same key as the upload, so the create button stays tied to both steps as one
    // write.
    UrlPostImgePath::initWithPostUrl(
        command.text(), ReplyContext::writeBy(*this, CircleWrites::creation()).covering(showLoad->loading()))
        ->urlPostImagePathToServer(kit::weakly(
            this,
            [](GuildCreateViewController& screen, const std::optional<std::string>&, const ZQError& error) {
                if (error.code == 0) {
                    screen.created();
                }
            }));
}

void GuildCreateViewController::created() {
    ZQShowMessage::showMessage("创建成功");
    // The opener's block runs before the form closes, while this screen and the block it holds
    // still exist.
    if (createBlock) {
        createBlock();
    }
    // The form closes itself wherever it stands, also under a screen opened meanwhile.
    ClosingWriter::close(*this);
}
