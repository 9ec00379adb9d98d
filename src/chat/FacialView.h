#pragma once

#include <memory>
#include <string>

#include "chat/facialViewDelegate.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/View.h"

// One page of the emoji keyboard: three rows of eight keys, emoji 1 to 116 over five pages with
// a delete key on each.
class FacialView : public kit::View {
  public:
    static constexpr int pageCount = 5;
    static constexpr int emojiCount = 116;
    static constexpr int deleteTag = 10000;
    static constexpr const char* deleteText = "删除";

    // Reads the "Expression" list into dataDic.
    explicit FacialView(kit::Rect frame);

    // The bundle's "Expression" list: emoji file name ("emoji_N.png") to token; nil when missing.
    static kit::Value expressionList();
    // The file name of emoji n in that list.
    static std::string fileNameOf(long number);

    void loadFacialView(int page, kit::Size size);
    void selected(const kit::Control& key);

    kit::Value dataDic;
    std::weak_ptr<facialViewDelegate> delegate;

  private:
    void addKey(int tag, const std::string& image, kit::Rect frame);
};
