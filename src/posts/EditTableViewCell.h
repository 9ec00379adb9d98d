#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "posts/TopicReplyView.h"
#include "posts/ZQNoteInfo.h"

// The post at the head of the post screen: author, text, pictures, support and, for the own
// post, delete.
class EditTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "EditTableViewCell";
    static constexpr double textFontSize = 15;
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Fills the cell and sets its frame to the height the post needs.
    void configureForPhotoCell(const ZQNoteInfo& post);

    void didPressCellSupporttBtn(std::function<void()> block) { supportBlock = std::move(block); }
    void didpressDeleBtn(std::function<void()> block) { deleBlock = std::move(block); }
    void doSupporttBtn();
    void doDeleBtn();

    // Outlets, owned by the cell's view tree.
    kit::ImageView* editorImg = nullptr;
    kit::Label* editName = nullptr;
    kit::Label* editDate = nullptr;
    kit::Label* editContent = nullptr;
    kit::ImageView* supportImg = nullptr;
    kit::Label* supportLab = nullptr;
    kit::Label* animationLab = nullptr;
    kit::Button* supportBtn = nullptr;
    kit::Button* deleBtn = nullptr;
    kit::Label* deleLab = nullptr;
    TopicReplyView* replyImageView = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();

    std::function<void()> supportBlock;
    std::function<void()> deleBlock;
};
