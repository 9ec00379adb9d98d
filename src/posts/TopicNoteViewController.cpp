/*
 * Builds the composer for a new post, keeps its picture grid in step with the picked pictures, and
 * publishes or discards what was written. The pictures live in a PickedPictures object shared by
 * pointer, so the grid is only a copy of it and is refilled on every change. Publishing is a chain
 * of two requests: doIssueCommentBtn uploads, nameUploadedPictures sends the post, and published
 * cleans up and closes. Each step starts only from the success of the one before. The callbacks
 * hold the screen weakly, so a pending reply does not keep it alive.
 */
#include "posts/TopicNoteViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/CollectionCell.h"
#include "posts/PostWrites.h"
#include "store/ZQFileCenter.h"
#include "ui/ClosingWriter.h"
#include "ui/ColorHex.h"
#include "ui/PendingWriteGate.h"
#include "ui/UploadedFileNames.h"

namespace {

// Index of the confirm button in the leaving question, which is passed to the alert ahead of the
// list holding cancel.
constexpr int leaveButton = 0;

}  // namespace

void TopicNoteViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    view()->backgroundColor = kit::Color::white();
    kit::SceneBuilder scene(*this, *view());
    scene.button("backBtn", kit::Rect::make(0, 20, 60, 44), "",
                 "doBackBtn:", &TopicNoteViewController::doBackBtn);
    issueCommentBtn = scene.button("issueCommentBtn", kit::Rect::make(bounds.width() - 60, 20, 60, 44), "",
                                   "doIssueCommentBtn:", &TopicNoteViewController::doIssueCommentBtn);
    commentText = scene.shared(
        scene.add<kit::TextView>("commentText", kit::Rect::make(10, 74, bounds.width() - 20, 150)));
    placeholderLabel =
        scene.shared(scene.label("placeholderLabel", kit::Rect::make(15, 80, bounds.width() - 30, 20)));
    conllection = scene.add<kit::CollectionView>(
        "conllection", kit::Rect::make(10, 234, bounds.width() - 20, bounds.height() - 244));
}

// passSocId has to be set before this runs, because the publish button is bound here to the write
// key made from it. The pictures must be fetched before showPictureGrid, which reads them at once.
void TopicNoteViewController::viewDidLoad() {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    pictures_ = PickedPictures::forComposer(userInfo ? userInfo->userId.text() : "");
    placeholderLabel->setText("想说点什么...");
    commentText->textColor = ColorHex::colorWithHexString("444444");
    commentText->returnKeyType = kit::TextInput::ReturnKeyType::Done;
    // The placeholder label is handed over along with the text view, and the limit of 500 is set
    // on this object, not on the view.
    issueContent = ZQIssueContent::initWithTextView(commentText, placeholderLabel, nullptr);
    issueContent->setMaxCount(maximumTextLength);
    // The block looks up showLoad when it runs, so it may be set before showLoad exists, as long
    // as no editing starts until this method has ended.
    issueContent->issueContentEditSate(kit::weakly(this, [](TopicNoteViewController& screen, int state) {
        // While typing, the cover over the screen takes the tap that ends it.
        if (state == 0) {
            screen.showLoad->loadbackView()->hidden = false;
        }
    }));
    showPictureGrid();
    showLoad = ZQShowMessage::initView(view(), 0);
    showLoad->setLoadState(true);
    // The tap ends in tapHiddenKeyBoard, which hides the cover again; the next start of typing
    // brings it back.
    showLoad->loadbackView()->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapHiddenKeyBoard",
        kit::weakly(this, [](TopicNoteViewController& screen, kit::TapGestureRecognizer&) {
            screen.tapHiddenKeyBoard();
        })));
    // One post at a time in a circle, whichever composer sent it.
    PendingWriteGate::bind(*issueCommentBtn, newPostIn(passSocId));
    // Another composer can publish and take pictures out of the shared set while this one is open,
    // and without this the grid would still show them.
    kit::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), picturesTakenNotification,
        kit::weakly(this, [](TopicNoteViewController& screen, const kit::Notification&) {
            screen.redrawPictureGrid();
        }));
}

// Sets up the grid, its data source and the picking. The data source and the picking are kept as
// members, since redrawPictureGrid and didSelectItemAtIndexPath use them later.
void TopicNoteViewController::showPictureGrid() {
    collectionDataSource = std::make_shared<ZQCollentionDataSource>(
        CollectionCell::reuseIdentifier,
        [](const ZQCollentionDataSource::Item& picture, kit::CollectionViewCell& cell) {
            if (auto* photoCell = dynamic_cast<CollectionCell*>(&cell)) {
                photoCell->configureForPhotoCell(picture);
            }
        });
    collectionDataSource->setCellItems(picked().images());
    conllection->registerNib(CollectionCell::nibName, CollectionCell::reuseIdentifier);
    conllection->dataSource = collectionDataSource;
    conllection->setDelegate(weakAs<kit::CollectionViewDelegate>());
    conllection->minimumLineSpacing = 7;
    conllection->minimumInteritemSpacing = 0;
    // The first block holds the picture set itself, not the screen, so it works without reaching
    // back into this object. The second only redraws, and does nothing more once the screen is
    // gone.
    picturePicking = std::make_shared<PicturePicking>(
        *this, [pictures = pictures_] { return pictures; },
        kit::weakly(this, [](TopicNoteViewController& screen) { screen.redrawPictureGrid(); }));
}

// The data source must get the new pictures before the reload, or the grid would draw the old ones
// again.
void TopicNoteViewController::redrawPictureGrid() {
    collectionDataSource->setCellItems(picked().images());
    conllection->reloadData();
}

// Pictures added while a picker or the preview was in front show when the screen is back.
void TopicNoteViewController::viewWillAppear(bool) {
    redrawPictureGrid();
}

// Hiding the cover and ending the editing belong together: a cover left visible would go on taking
// the taps meant for the grid and buttons.
void TopicNoteViewController::tapHiddenKeyBoard() {
    showLoad->loadbackView()->hidden = true;
    view()->endEditing();
}

kit::Size TopicNoteViewController::sizeForItemAtIndexPath(kit::CollectionView&, kit::IndexPath) {
    // Square cells that grow with the screen: at a layout scale of 1.25 a cell is 100 by 100.
    return {80 * kit::Screen::mainScreen().layoutScale(), 80 * kit::Screen::mainScreen().layoutScale()};
}

kit::EdgeInsets TopicNoteViewController::insetForSectionAtIndex(kit::CollectionView&, int) {
    return {};
}

// Picking.

void TopicNoteViewController::didSelectItemAtIndexPath(kit::CollectionView&, kit::IndexPath indexPath) {
    // Puts the keyboard away before the picking reacts to the chosen cell.
    view()->endEditing();
    picturePicking->itemSelected(static_cast<std::size_t>(indexPath.row));
}

// Publishing: the pictures first (also none), then the post naming them.

void TopicNoteViewController::doIssueCommentBtn() {
    const std::string text = commentText->text();
    // Either part alone is enough to publish; only a post with neither text nor pictures stops
    // here, before any request.
    if (text.empty() && picked().empty()) {
        kit::AlertView::make("", "写点内容或照片再发布吧", {}, UserTexts::confirm)->show();
        return;
    }
    // Count, text and images are all taken now, because the user's picks can change during the
    // upload. With three pictures sent and a fourth picked meanwhile, the count stays 3 and `sent`
    // holds those three.
    const std::size_t uploaded = picked().jpegs().size();
    UrlPostImg::initWithImageData(
        picked().jpegs(), ReplyContext::writeBy(*this, newPostIn(passSocId)).covering(showLoad->loading()))
        ->urlPostChangeImg(kit::weakly(this, [text, uploaded, sent = picked().images()](
                                                 TopicNoteViewController& screen,
                                                 const std::optional<std::string>& fileNames,
                                                 const ZQError& error) {
            // Two cases end the chain here: an error code other than 0, and names from which
            // toSend makes no list.
            const auto pics = error.code == 0 ? UploadedFileNames::toSend(uploaded, fileNames) : std::nullopt;
            // A failure has been told; text and pictures stay for another try.
            if (pics) {
                screen.nameUploadedPictures(*pics, text, sent);
            }
        }));
}

// Second request of the chain. It runs under the same newPostIn key as the upload, the one the
// publish button is bound to, so both steps count as the same write.
void TopicNoteViewController::nameUploadedPictures(const std::string& fileNames, const std::string& text,
                                                   const Pictures& sent) {
    XmlCommand command("addPost");
    // Without a stored user the userId field gets a default value; the command is sent all the
    // same.
    command.field("socId", passSocId)
        .field("pics", fileNames)
        .field("text", text)
        .field("userId", userInfo ? userInfo->userId : kit::Value());
    UrlPostImgePath::initWithPostUrl(
        command.text(), ReplyContext::writeBy(*this, newPostIn(passSocId)).covering(showLoad->loading()))
        ->urlPostImagePathToServer(kit::weakly(
            this,
            [sent](TopicNoteViewController& screen, const std::optional<std::string>&, const ZQError& error) {
                // On an error nothing is removed or closed, so the composer keeps its text and
                // pictures.
                if (error.code == 0) {
                    screen.published(sent);
                }
            }));
}

// The composer closes itself wherever it stands (a chat opened over it stays) and takes away only
// the pictures it sent: those picked since, in a composer opened meanwhile, stay for the next post.
void TopicNoteViewController::published(const Pictures& sent) {
    ZQShowMessage::showMessage("发表帖子成功");
    if (topicNoteViewControllerBlock) {
        topicNoteViewControllerBlock();
    }
    // The removal comes before the notification, since observers read the shared set as soon as
    // they hear it. Closing comes last, after everything that still needs the screen.
    picked().remove(sent);
    kit::NotificationCenter::defaultCenter().postNotificationName(picturesTakenNotification);
    ClosingWriter::close(*this);
}

// Leaving always asks; only a confirmed leave gives the picked pictures up.

void TopicNoteViewController::doBackBtn() {
    // The alert gets this screen as a weak delegate, and the answer arrives in
    // clickedButtonAtIndex.
    kit::AlertView::make("", "确定退出编辑", weakAs<kit::AlertViewDelegate>(), UserTexts::confirm,
                         {UserTexts::cancel})
        ->show();
}

void TopicNoteViewController::clickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    if (buttonIndex != leaveButton) {
        return;
    }
    // The set outlives the screen, so closing without clearing would bring these pictures back in
    // the user's next composer.
    picked().clear();
    ClosingWriter::close(*this);
}
