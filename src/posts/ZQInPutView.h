#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextView.h"
#include "kit/ui/View.h"
#include "posts/ZQIputTextView.h"
#include "ui/Draft.h"
#include "ui/DraftBar.h"
#include "ui/PickedPictures.h"

// The reply bar at the bottom of the post screen and the reply floor. It sends nothing: the
// send button reports 0 and the add-picture button 1 to the owner, who takes the draft. It keeps
// the replies not sent yet as drafts (DraftBar), the oldest in the bar, each with the answer it
// is given to and, on the post screen, its pictures.
class ZQInPutView : public kit::View, public DraftBar {
  public:
    using Block = std::function<void(int code)>;

    static constexpr int senderTag = 10000;
    static constexpr int addPicTag = 10001;
    static constexpr const char* placeholderText = "我来说一句...";
    // The bar stands this far above the screen's bottom; the rest of its height is below it until
    // the keyboard lifts it.
    static constexpr double shownHeight = 55;
    static constexpr double fullHeight = 200;

    using kit::View::View;

    // With the add-picture button (the post screen).
    static std::shared_ptr<ZQInPutView> initWithFrame(kit::Rect frame);
    // Without it (the reply floor).
    static std::shared_ptr<ZQInPutView> initWithFrameWithLeftButton(kit::Rect frame);

    void didPressInputViewBtn(Block block) { inPutViewBlock = std::move(block); }

    // The draft in the bar is given to that answer, its placeholder naming it; none: to the bar's
    // own record.
    void answer(std::optional<Draft::Answered> answered);
    const std::optional<Draft::Answered>& answered() const { return answered_; }
    // The bar takes pictures with its drafts, which `redraw` shows again in their panel.
    void takePictures(std::function<void()> redraw);
    // The pictures of the draft in the bar; none in the form without pictures.
    const std::shared_ptr<PickedPictures>& pictures() const { return pictures_; }

    // Owned by the bar's view tree; addPicButton is null in the form without it.
    ZQIputTextView* inputText = nullptr;
    kit::TextView* placeholderView = nullptr;
    kit::ImageView* InputBottom = nullptr;
    kit::Button* senderButton = nullptr;
    kit::Button* addPicButton = nullptr;
    // A picture grid an owner attaches; the bar only keeps it.
    std::shared_ptr<kit::CollectionView> picCollection;

  private:
    static std::shared_ptr<ZQInPutView> make(kit::Rect frame, bool withAddPicture);
    void build(bool withAddPicture);
    void buttonPressed(kit::Control& sender);
    Draft shownDraft() const override;
    void showDraft(const Draft& draft) override;

    Block inPutViewBlock;
    std::optional<Draft::Answered> answered_;
    // None in the form without pictures.
    std::shared_ptr<PickedPictures> pictures_;
    std::function<void()> redrawPictures_;
};
