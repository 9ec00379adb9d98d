#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "posts/TopicReplyView.h"
#include "posts/ZQNoteInfo.h"

// A reply on the post screen, or an answer in a reply floor: author, floor and time, text,
// pictures, the function icon (delete or report) and the answer count.
class TopicReplyTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "TopicReplyTableViewCell";
    static constexpr double textFontSize = 16;
    // The nib's spacing above the head picture; the floor's head row sets its own.
    static constexpr double nibTopWidth = 0;
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // A reply of the post screen: floor number before the time, and its answer count.
    void configureForPhotoCell(const ZQNoteInfo& reply);
    // An answer of a reply floor: the time alone, the count left as it is.
    void configureForCell(const ZQNoteInfo& answer);

    void didPressFunctionBtn(std::function<void()> block) { functionBlock = std::move(block); }
    void didPressCommentBtn(std::function<void()> block) { commentBlock = std::move(block); }
    void didpressHead(std::function<void()> block) { tapBlock = std::move(block); }
    void doFunctionBtn();
    void doCommentBtn();
    void tapHead();

    // Outlets, owned by the cell's view tree.
    kit::ImageView* replyImg = nullptr;
    kit::Label* replyName = nullptr;
    kit::Label* replyDate = nullptr;
    kit::Label* replyContent = nullptr;
    kit::ImageView* replyFunctionImg = nullptr;
    kit::Button* functionBtn = nullptr;
    kit::Label* commentLab = nullptr;
    kit::ImageView* commentImg = nullptr;
    kit::Button* commentBtn = nullptr;
    TopicReplyView* replyImageView = nullptr;
    kit::ImageView* backImg = nullptr;
    double topWidth = nibTopWidth;

  private:
    static std::shared_ptr<kit::View> nibLayout();
    void fill(const ZQNoteInfo& reply, const std::string& dateText);

    std::function<void()> functionBlock;
    std::function<void()> commentBlock;
    std::function<void()> tapBlock;
};
