#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

// Builds the row views of chat messages: text bubbles laid out glyph by glyph with emoji
// pictures among them, and picture rows. Own messages stand on the right, other people's on
// the left.
class ChatRowViews {
  public:
    using HeadTap = std::function<void(int headTag)>;

    static constexpr double headSize = 40;
    static constexpr double lineHeight = 22;
    static constexpr double emojiSize = 20;
    static constexpr double textFontSize = 15;
    static constexpr double pictureRowHeight = 115;

    // `dataDic`: token to emoji file name. `onHeadTap` hears taps on tappable heads.
    ChatRowViews(kit::Value dataDic, HeadTap onHeadTap);

    // The "Expression" list turned round: token to file name.
    static kit::Value reversedExpressionList();

    // The laid-out text: frame (0, 1, width of its widest line, top of its last line).
    std::shared_ptr<kit::View> assembleMessageAtIndex(const std::string& text, bool own) const;
    // The height of a text message's row view, found without building it.
    static double bubbleHeight(const std::string& text);
    // A text message's row view. A head tag makes the head answer taps with that tag.
    std::shared_ptr<kit::View> bubbleView(const std::string& text, bool own, const std::string& headUrl,
                                          const std::string& name, std::optional<int> headTag) const;
    // A picture message's row view; the text is taken whole as the picture's URL.
    std::shared_ptr<kit::View> pictureView(const std::string& text, bool own, const std::string& headUrl,
                                           const std::string& name) const;

    const kit::Value& dataDic() const { return dataDic_; }

  private:
    // Where each glyph and emoji token of a text goes, as a frame within the text.
    using Place = std::function<void(const std::string& piece, bool token, kit::Rect frame)>;
    // How much higher than the text's last line top the bubble is, and the row than the bubble.
    static constexpr double bubbleOverText = 35;
    static constexpr double rowOverBubble = 30;

    // Lays the text out line by line, wrapping before the right edge; the size is the widest
    // line's width and the top of the last line.
    static kit::Size layOut(const std::string& text, const Place& place);
    static std::shared_ptr<kit::ImageView> headView(kit::Rect frame, const std::string& url);
    static std::shared_ptr<kit::View> nameLabel(kit::Rect frame, const std::string& name, bool own);
    // The emoji picture of the token, when the list has it.
    void showEmoji(kit::ImageView& picture, const std::string& token) const;

    static std::shared_ptr<kit::Image> resizablePanel(const std::string& name);

    kit::Value dataDic_;
    HeadTap onHeadTap_;
    std::shared_ptr<kit::Image> ownPanel_;
    std::shared_ptr<kit::Image> otherPanel_;
};
