#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextView.h"
#include "kit/ui/View.h"
#include "posts/ZQIputTextView.h"
#include "ui/DraftBar.h"
#include "ui/TypedDrafts.h"

// The reply bar at the bottom of the post screen and the reply floor. It sends nothing: the
// send button reports 0 and the add-picture button 1 to the owner, who reads the text. It keeps
// the replies not sent yet as drafts (TypedDrafts), the oldest in the bar.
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

    // The text leaves the bar, which shows the next draft: the text's place in the order written.
    TypedDrafts::Order sendText();
    // The user sent the bar emptied: the next draft comes in. False when none was waiting.
    bool takeNextDraft();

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
    std::string draftText() const override;
    void showDraft(const std::string& text) override;

    Block inPutViewBlock;
};
