#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/TextField.h"

// Keeps one text field within a number of UTF-16 units, refuses emoji, and reports the field's
// editing to one block: 0 began, 1 ended, 2 changed (while below the maximum, or a typed return).
class ZQSearchText : public kit::TextFieldDelegate, public std::enable_shared_from_this<ZQSearchText> {
  public:
    static constexpr std::int64_t editingBegan = 0;
    static constexpr std::int64_t editingEnded = 1;
    static constexpr std::int64_t textChanged = 2;

    using SearchTextBlock = std::function<void(std::int64_t code)>;

    // Becomes the field's delegate and observes its text changes.
    static std::shared_ptr<ZQSearchText> initWithSearchText(std::shared_ptr<kit::TextField> searchText,
                                                            std::int64_t maxCount);
    void searchTextEditState(SearchTextBlock block) { searchTextBlock = std::move(block); }

    // The text-change observation; adding it twice still observes once.
    void addTextObserver();
    void removeTextObserver();

    void textFieldDidBeginEditing(kit::TextField&) override;
    void textFieldDidEndEditing(kit::TextField&) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& replacementString) override;
    void textfieldDidChange();
    // Cuts the field back to the maximum when the text is longer; the count is of the text given.
    std::int32_t quanquanCountWord(const std::string& text);
    static bool isContainsEmoji(const std::string& text);

    std::int64_t maxCount = 0;
    bool canedit = true;
    SearchTextBlock searchTextBlock;
    std::shared_ptr<kit::TextField> searchText;

  private:
    ZQSearchText(std::shared_ptr<kit::TextField> field, std::int64_t max)
        : maxCount(max), searchText(std::move(field)) {}
    void report(std::int64_t code) const;
};
