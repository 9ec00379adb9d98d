#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "posts/PicturePicking.h"
#include "posts/ZQCollentionDataSource.h"
#include "posts/ZQInPutView.h"
#include "ui/DraftBar.h"
#include "ui/PickedPictures.h"
#include "ui/SentDraft.h"
#include "ui/UnsentDrafts.h"
#include "ui/ZQShowMessage.h"

// Writing a reply to a post, at the bottom of the post screen: the reply bar, the panel of
// picked pictures that slides up under it, and sending (the pictures uploaded first, also none,
// then `addPostComment` naming them). The screen owns it and hears of each reply sent.
class PostReplyWriter : public kit::CollectionViewDelegate,
                        public std::enable_shared_from_this<PostReplyWriter> {
  public:
    static constexpr std::int64_t maxCount = 500;

    // The bar and the panel go into the screen's view; `showLoad` is the screen's overlay, whose
    // covering view ends the writing when tapped.
    static std::shared_ptr<PostReplyWriter> make(kit::ViewController& screen,
                                                 std::shared_ptr<ZQShowMessage> showLoad, kit::Value userId,
                                                 kit::Value postId, std::function<void()> sent);

    // The bar's text view takes the keyboard.
    void textViewResign();
    // The bar goes back down with the panel out of sight.
    void tapbackView();
    // Slides the picture panel out of sight, or up with the bar above it.
    void emojiScrollAminition(bool hidden);
    // Checks the reply being written, uploads its pictures, then sends it.
    void sendMessage();
    // The panel shows the reply's picked pictures as they are now.
    void redrawPicturePanel();
    // The screen has left its stack: its failed replies are kept for the next screen of the post.
    void screenLeft() const;
    // The pictures picked for the reply in the bar; they go with its draft.
    PickedPictures& pictures() { return *inputView->pictures(); }

    kit::Size sizeForItemAtIndexPath(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    kit::EdgeInsets insetForSectionAtIndex(kit::CollectionView& collection, int section) override;
    void didSelectItemAtIndexPath(kit::CollectionView& collection, kit::IndexPath indexPath) override;

    ZQInPutView* inputView = nullptr;
    kit::View* picturePanel = nullptr;

    PostReplyWriter(kit::ViewController& screen, std::shared_ptr<ZQShowMessage> showLoad, kit::Value userId,
                    kit::Value postId, std::function<void()> sent);

  private:
    void creatButtomView();
    void makePicturePanel();
    void sendReply(const std::string& fileNames, const std::shared_ptr<SentDraft>& sent);
    void replySent();
    // The cover brought to the front while sending goes back behind the bar and its picture panel.
    void sendingEnded();

    kit::ViewController& screen_;
    std::shared_ptr<ZQShowMessage> showLoad_;
    kit::Value userId_;
    kit::Value postId_;
    std::function<void()> sent_;
    std::shared_ptr<ZQCollentionDataSource> collectionDataSource_;
    std::shared_ptr<PicturePicking> picturePicking_;
    std::optional<UnsentDrafts> unsentDrafts_;
};
