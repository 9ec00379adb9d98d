/*
 * Runs the reply bar of a post screen, the picture panel below it and the sending in two steps.
 * Beginning to write shows the overlay's covering view and moves the panel; tapbackView undoes
 * this. Sending takes the draft out of the bar as a SentDraft, uploads its pictures, sends the
 * reply command with the file names and then marks the draft taken or failed. inputView and
 * picturePanel are plain pointers to views added to the screen's view, so they may be used only
 * while those views exist.
 */
#include "posts/PostReplyWriter.h"

#include <utility>
#include <vector>

#include "kit/foundation/Weakly.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Screen.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/CollectionCell.h"
#include "posts/PostWrites.h"
#include "ui/UploadedFileNames.h"

namespace {

// Height and item side are multiplied by the screen's layout scale where they are used; the
// spacing is applied as it stands.
constexpr double panelHeight = 290;
constexpr double panelItem = 80;
constexpr double panelSpacing = 10;
constexpr double panelMoveTime = 0.3;
constexpr double panelAwayTime = 0.2;
// The bar is only lifted for the panel while its centre is this far above the bottom or lower.
constexpr double barLiftedAbove = 150;

}  // namespace

PostReplyWriter::PostReplyWriter(kit::ViewController& screen, std::shared_ptr<ZQShowMessage> showLoad,
                                 kit::Value userId, kit::Value postId, std::function<void()> sent)
    : screen_(screen),
      showLoad_(std::move(showLoad)),
      userId_(std::move(userId)),
      postId_(std::move(postId)),
      sent_(std::move(sent)) {}

std::shared_ptr<PostReplyWriter> PostReplyWriter::make(kit::ViewController& screen,
                                                       std::shared_ptr<ZQShowMessage> showLoad,
                                                       kit::Value userId, kit::Value postId,
                                                       std::function<void()> sent) {
    auto writer = std::make_shared<PostReplyWriter>(screen, std::move(showLoad), std::move(userId),
                                                    std::move(postId), std::move(sent));
    // The layout calls shared_from_this, which works only once a shared_ptr owns the object, so
    // this cannot move into the constructor.
    writer->creatButtomView();
    return writer;
}

// The scene.

void PostReplyWriter::creatButtomView() {
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    // The bar's top edge lies shownHeight above the bottom of the screen, and whatever its full
    // height has beyond that hangs below the edge.
    auto bar = kit::View::named(
        "inputView", ZQInPutView::initWithFrame(kit::Rect::make(0, height - ZQInPutView::shownHeight, width,
                                                                ZQInPutView::fullHeight)));
    bar->backgroundColor = kit::Color::clear();
    bar->inputText->setMaxCount(maxCount);
    screen_.view()->addSubview(bar);
    bar->placeholderView->setText(ZQInPutView::placeholderText);
    // This has to be set before makePicturePanel, which reaches the bar's pictures and hands it
    // the grid through this pointer.
    inputView = bar.get();
    bar->takePictures(kit::weakly(this, [](PostReplyWriter& writer) { writer.redrawPicturePanel(); }));
    makePicturePanel();
    unsentDrafts_ = UnsentDrafts::showIn(bar, screen_, draftsOfPost(postId_));
    inputView->inputText->addObserVerNotifiCation();
    // Typing and the picture panel exclude each other, so starting to edit sends the panel down.
    inputView->inputText->inputTextViewBeginEdit(kit::weakly(this, [](PostReplyWriter& writer) {
        writer.showLoad_->loadbackView()->hidden = false;
        writer.emojiScrollAminition(true);
    }));
    inputView->didPressInputViewBtn(kit::weakly(this, [](PostReplyWriter& writer, int code) {
        // The code is a button's tag counted from senderTag. The picture button's offset opens the
        // panel, and any other code sends the reply.
        if (code == ZQInPutView::addPicTag - ZQInPutView::senderTag) {
            writer.showLoad_->loadbackView()->hidden = false;
            // The slide reads the text view's editing state and keyboard height, so it comes
            // before endEditing closes the keyboard.
            writer.emojiScrollAminition(false);
            writer.screen_.view()->endEditing();
        } else {
            writer.sendMessage();
        }
    }));
}

void PostReplyWriter::makePicturePanel() {
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    const double panelTall = panelHeight * kit::Screen::mainScreen().layoutScale();
    // The panel starts with its top at the bottom edge of the screen, so it is out of sight until
    // it slides up.
    auto panel = kit::View::named("picturePanel",
                                  kit::View::make<kit::View>(kit::Rect::make(0, height, width, panelTall)));
    panel->backgroundColor = kit::Color::white();
    screen_.view()->addSubview(panel);
    picturePanel = panel.get();

    collectionDataSource_ = std::make_shared<ZQCollentionDataSource>(
        CollectionCell::reuseIdentifier,
        [](const ZQCollentionDataSource::Item& picture, kit::CollectionViewCell& cell) {
            // A cell of another class is left as it is.
            if (auto* photoCell = dynamic_cast<CollectionCell*>(&cell)) {
                photoCell->configureForPhotoCell(picture);
            }
        });
    auto grid = kit::View::named(
        "picCollection", kit::View::make<kit::CollectionView>(kit::Rect::make(10, 0, width - 20, panelTall)));
    grid->backgroundColor = kit::Color::white();
    grid->registerNib(CollectionCell::nibName, CollectionCell::reuseIdentifier);
    grid->dataSource = collectionDataSource_;
    grid->setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(shared_from_this()));
    grid->minimumLineSpacing = panelSpacing;
    grid->minimumInteritemSpacing = 0;
    panel->addSubview(grid);
    inputView->picCollection = grid;
    picturePicking_ = std::make_shared<PicturePicking>(
        screen_,
        [bar = inputView->weak_from_this()]() -> std::shared_ptr<PickedPictures> {
            // The bar's list is looked up at each call, because the bar can change drafts between
            // taps. Once the bar is gone, a new empty list stands in, so the caller needs no null
            // check for that case.
            const auto shown = std::static_pointer_cast<ZQInPutView>(bar.lock());
            return shown ? shown->pictures() : std::make_shared<PickedPictures>();
        },
        kit::weakly(this, [](PostReplyWriter& writer) { writer.redrawPicturePanel(); }));
    // The first drawing needs both the data source and the bar's grid, so it comes after they are
    // set.
    redrawPicturePanel();
}

void PostReplyWriter::redrawPicturePanel() {
    collectionDataSource_->setCellItems(pictures().images());
    inputView->picCollection->reloadData();
}

// The bar and the panel.

void PostReplyWriter::textViewResign() {
    inputView->inputText->becomeFirstResponder();
}

void PostReplyWriter::tapbackView() {
    showLoad_->loadbackView()->hidden = true;
    inputView->inputText->hiddenInputTextView();
    kit::View::animate(panelAwayTime, kit::weakly(this, [](PostReplyWriter& writer) {
                           kit::Rect frame = writer.picturePanel->frame();
                           // This is a whole panel height below the edge, lower than where
                           // emojiScrollAminition hides it: with a screen of 600 and a panel of
                           // 290, y becomes 890 here and 600 there.
                           frame.origin.y = kit::Screen::mainScreen().height() + frame.size.height;
                           writer.picturePanel->setFrame(frame);
                       }));
    screen_.view()->endEditing();
    if (inputView->addPicButton) {
        inputView->addPicButton->enabled = true;
    }
}

void PostReplyWriter::emojiScrollAminition(bool hidden) {
    const double height = kit::Screen::mainScreen().height();
    const double lift = panelHeight * kit::Screen::mainScreen().layoutScale();
    ZQIputTextView& text = *inputView->inputText;
    // The bar moves only when the panel comes up; with hidden set, this method slides the panel
    // alone.
    if (!hidden) {
        kit::Point center = inputView->center();
        if (text.boolEdit) {
            // The bar stands above the keyboard, so it moves by the difference of the two heights.
            // With a keyboard of 250 and a lift of 290, the centre changes by -40, which is 40
            // upwards.
            center.y += text.keyHeight - lift;
            inputView->setCenter(center);
        } else if (center.y > height - barLiftedAbove) {
            // On a screen 600 high, a bar centred at 580 is lifted, while one at 450 or above
            // counts as raised already and stays, so asking for the panel twice does not lift it
            // twice.
            kit::View::animate(panelMoveTime, kit::weakly(this, [lift](PostReplyWriter& writer) {
                                   kit::Point lifted = writer.inputView->center();
                                   lifted.y -= lift;
                                   writer.inputView->setCenter(lifted);
                               }));
        }
    }
    kit::View::animate(panelMoveTime, kit::weakly(this, [hidden, height](PostReplyWriter& writer) {
                           kit::Rect frame = writer.picturePanel->frame();
                           // When shown, the panel's bottom edge meets the bottom of the screen.
                           frame.origin.y = hidden ? height : height - frame.size.height;
                           writer.picturePanel->setFrame(frame);
                       }));
}

kit::Size PostReplyWriter::sizeForItemAtIndexPath(kit::CollectionView&, kit::IndexPath) {
    return {panelItem * kit::Screen::mainScreen().layoutScale(),
            panelItem * kit::Screen::mainScreen().layoutScale()};
}

kit::EdgeInsets PostReplyWriter::insetForSectionAtIndex(kit::CollectionView&, int) {
    kit::EdgeInsets insets;
    insets.top = panelSpacing;
    return insets;
}

void PostReplyWriter::didSelectItemAtIndexPath(kit::CollectionView&, kit::IndexPath indexPath) {
    picturePicking_->itemSelected(static_cast<std::size_t>(indexPath.row));
}

// Sending: the pictures first (also none), then the reply naming them. Both are writes of the
// screen, which they keep until answered: a reply the server took counts after the user left.

void PostReplyWriter::sendMessage() {
    // Text alone or pictures alone are enough to send. With neither, the tap asks for the next
    // unsent draft, and the alert appears only when there is none to take.
    if (inputView->inputText->text().empty() && pictures().empty()) {
        if (!inputView->takeNextDraft()) {
            kit::AlertView::make("", "回帖内容不能为空", {}, UserTexts::confirm)->show();
        }
        return;
    }
    // The cover now lies over the bar and the panel. Each way an answer can end has to call
    // sendingEnded, or the cover stays there.
    screen_.view()->bringSubviewToFront(*showLoad_->loadbackView());
    // The text and the pictures leave the bar together; a failure gives back both.
    auto sent = SentDraft::send(*inputView, *unsentDrafts_);
    // The pictures are read from the draft, as they have left the bar by now.
    std::vector<std::string> jpegs = sent->draft().pictures->jpegs();
    // The callback holds the draft by shared pointer, so its text and pictures are still there for
    // the second request.
    UrlPostImg::initWithImageData(
        std::move(jpegs),
        ReplyContext::writeBy(screen_, ReplyContext::sideBySide).covering(showLoad_->loading()))
        ->urlPostChangeImg(kit::weakly(this, [sent](PostReplyWriter& writer,
                                                    const std::optional<std::string>& fileNames,
                                                    const ZQError& error) {
            const std::size_t uploaded = sent->draft().pictures->size();
            // An upload with error code 0 still counts as failed when toSend gives no value for
            // the picture count and the returned names.
            const auto pics = error.code == 0 ? UploadedFileNames::toSend(uploaded, fileNames) : std::nullopt;
            if (!pics) {
                // The failure has been told; text and pictures stay for another try.
                writer.sendingEnded();
                sent->failed();
                return;
            }
            writer.sendReply(*pics, sent);
        }));
}

void PostReplyWriter::sendReply(const std::string& fileNames, const std::shared_ptr<SentDraft>& sent) {
    // The content comes from the draft taken at sending, so later changes in the bar do not reach
    // this command.
    const std::string command = XmlCommand("addPostComment")
                                    .field("userId", userId_)
                                    .field("postId", postId_)
                                    .field("content", sent->draft().text)
                                    .field("pics", fileNames)
                                    .text();
    // A reply the server did not take comes back as a draft, its pictures with it: in this bar
    // while the post screen stands, else in the next post screen's.
    UrlPostImgePath::initWithPostUrl(
        command, ReplyContext::writeBy(screen_, ReplyContext::sideBySide).covering(showLoad_->loading()))
        ->urlPostImagePathToServer(kit::weakly(
            this, [sent](PostReplyWriter& writer, const std::optional<std::string>&, const ZQError& error) {
                writer.sendingEnded();
                if (error.code == 0) {
                    // The draft is settled before replySent lowers the bar and runs the screen's
                    // callback.
                    sent->taken();
                    writer.replySent();
                } else {
                    sent->failed();
                }
            }));
}

void PostReplyWriter::sendingEnded() {
    // The order matters: the view raised last lies on top, here the panel above the bar.
    screen_.view()->bringSubviewToFront(*inputView);
    screen_.view()->bringSubviewToFront(*picturePanel);
}

void PostReplyWriter::screenLeft() const {
    // The optional is filled by creatButtomView, so this may be called only on a writer that came
    // from make.
    unsentDrafts_->screenLeft();
}

void PostReplyWriter::replySent() {
    ZQShowMessage::showMessage("回复成功");
    tapbackView();
    // The callback may be empty, and calling an empty std::function would throw.
    if (sent_) {
        sent_();
    }
}
