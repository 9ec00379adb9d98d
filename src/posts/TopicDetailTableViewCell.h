#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/LayoutConstraint.h"
#include "kit/ui/TableViewCell.h"
#include "posts/ZQNoteImageView.h"
#include "posts/ZQNoteInfo.h"
#include "posts/ZQNoteReplyView.h"

// A post of a circle's post list: author, time, text, picture strip, counts, support state and
// reply preview lines. It measures itself: configuring it sets its frame height.
class TopicDetailTableViewCell : public kit::TableViewCell {
  public:
    using Block = std::function<void()>;

    static constexpr const char* nibName = "TopicDetailTableViewCell";
    static constexpr double nibTopWidth = 20;
    static constexpr double nibBackTopWidth = 10;

    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Fills the cell from the post and sets its frame to the height the post needs.
    void configureForPhotoCell(const ZQNoteInfo& post);
    // The "+1" / "-1" floats up and fades.
    void floatSupportLabel();

    void didPressSuppprtBtn(Block block) { supportBlock = std::move(block); }
    void didPressCommentBlock(Block block) { commentBlock = std::move(block); }
    void didPressHead(Block block) { tapHeadBlock = std::move(block); }

    void doSupprtBtn();
    void doCommentBtn();
    void tapHead();

    void layoutSubviews() override;

    // Outlets, owned by the cell's view tree.
    kit::ImageView* noteImg = nullptr;
    kit::Label* noteName = nullptr;
    kit::Label* dateLab = nullptr;
    kit::Label* descLab = nullptr;
    kit::Label* commentLab = nullptr;
    kit::Label* supportLab = nullptr;
    kit::ImageView* supportImg = nullptr;
    ZQNoteImageView* noteBackView = nullptr;
    kit::Label* animationLab = nullptr;
    ZQNoteReplyView* replyLabView = nullptr;
    // Takes no taps while a support of the shown post is in flight.
    kit::Button* supportBtn = nullptr;
    kit::LayoutConstraint replyLabHeight;
    kit::LayoutConstraint topWidth{nibTopWidth};
    kit::LayoutConstraint backTopWidth{nibBackTopWidth};

  private:
    static std::shared_ptr<kit::View> nibLayout();
    void addOutlets();
    void addButtons();
    static double cellHeight(const ZQNoteInfo& post, double textHeight, bool hasPreview,
                             double previewHeight);
    static void run(const Block& block);

    kit::View* backView_ = nullptr;
    kit::Button* commentBtn_ = nullptr;
    double textHeight_ = 0;
    Block supportBlock;
    Block commentBlock;
    Block tapHeadBlock;
};
