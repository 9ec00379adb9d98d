#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "chat/facialViewDelegate.h"
#include "kit/foundation/Notification.h"
#include "kit/ui/Button.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextView.h"
#include "ui/Draft.h"
#include "ui/DraftBar.h"

// The input bar of the chat screens and their emoji keyboard: a text view of at most 200 units
// that grows to three lines, the send, emoji and picture buttons, and under them the emoji
// panel with its page control. The bar rises with the keyboard or the panel and shortens the
// message table so that its rows stay above them. It keeps the texts not sent yet as drafts
// (DraftBar), the oldest in the bar.
class ChatInputBar : public kit::TextViewDelegate,
                     public facialViewDelegate,
                     public DraftBar,
                     public std::enable_shared_from_this<ChatInputBar> {
  public:
    static constexpr std::size_t textLimit = 200;
    static constexpr std::int64_t emojiLimit = 80;
    static constexpr double barRestHeight = 55;
    static constexpr double panelHeight = 180;
    static constexpr double minimumKeyboardHeight = 216;

    // What the bar asks of its screen.
    struct Owner {
        std::function<void()> send;
        std::function<void()> pickPicture;
        std::function<void()> beganEditing;
        // The keyboard has moved the bar: the newest row goes back into view.
        std::function<void()> raised;
    };

    // Builds the bar and the panel on the screen's view, below the table; the panel's scrolling
    // is reported to `panelScrolling`.
    static std::shared_ptr<ChatInputBar> make(kit::View& screenView, std::shared_ptr<kit::TableView> table,
                                              std::weak_ptr<kit::ScrollViewDelegate> panelScrolling,
                                              Owner owner);

    void doEmojiBtn();
    void changePage();
    void emojiScrollAminition();
    // Puts the bar, the table and the panel back at rest and the keyboard down.
    void tapbackView();
    void keyboardWillShow(const kit::Notification& notification);
    void keyboardWillHide(const kit::Notification& notification);
    void autoMovekeyBoard(double keyboardHeight);
    void textDidChanged();
    // After a send: no text, no tokens, the text view at rest above the keyboard.
    void resetInputBar();
    // The panel has scrolled to another page.
    void panelScrolled(const kit::ScrollView& panel);

    void textViewDidBeginEditing(kit::TextView& textView) override;
    bool shouldChangeTextInRange(kit::TextView& textView, kit::Range range, const std::string& text) override;
    void selectedFacialView(const std::string& text) override;

    std::shared_ptr<kit::TableView> chatTableView;
    std::shared_ptr<kit::View> inputView;
    std::shared_ptr<kit::TextView> inputText;
    std::shared_ptr<kit::Button> senderButton;
    std::shared_ptr<kit::Button> emojiKeyBtn;
    std::shared_ptr<kit::Button> picBtn;
    std::shared_ptr<kit::ScrollView> scrollView;
    std::shared_ptr<kit::PageControl> pageControl;

    // Whether the keyboard is up.
    bool boolKey = false;
    double keyHeight = 0;
    int lineNumber = 0;
    double centerHeight = 0;
    std::int64_t emojiStrlength = 0;
    kit::Rect inputViewFrame;
    kit::Rect inputViewFrame2;
    kit::Rect inputTextFrame;
    kit::Rect senderFrame;
    kit::Rect emojiFrame;
    kit::Rect picBtnFrame;
    kit::Rect chatTableFrame;

  private:
    explicit ChatInputBar(Owner owner) : owner_(std::move(owner)) {}
    void creatButtomView(kit::View& screenView, std::weak_ptr<kit::ScrollViewDelegate> panelScrolling);
    void setUpEmojiView();
    void alignButtonsWithText();
    void restButtons();
    void insertToken(const std::string& token);
    void deleteLastUnit();
    Draft shownDraft() const override;
    void showDraft(const Draft& draft) override;
    // A text sent leaves the bar reset.
    void draftLeft() override { resetInputBar(); }

    Owner owner_;
};
