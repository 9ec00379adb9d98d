/*
 * Lays out one page of emoji keys and turns taps into text for the delegate. A key's tag holds its
 * emoji number or deleteTag; selected reads the tag back and looks the token up in the list loaded
 * by the constructor.
 */
#include "chat/FacialView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/PropertyList.h"
#include "kit/foundation/Sandbox.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"

namespace {

constexpr int rows = 3;
constexpr int columns = 8;
constexpr int rowGap = 15;

}  // namespace

FacialView::FacialView(kit::Rect frame) : kit::View(frame), dataDic(expressionList()) {}

kit::Value FacialView::expressionList() {
    kit::Value list = kit::PropertyList::readFile(kit::Sandbox::resource("Expression.plist"));
    if (!list.isDictionary()) {
        kit::Log::line("the emoji list Expression.plist is missing or unreadable");
        return {};
    }
    return list;
}

std::string FacialView::fileNameOf(long number) {
    return "emoji_" + std::to_string(number) + ".png";
}

void FacialView::loadFacialView(int page, kit::Size size) {
    const float width = static_cast<float>(kit::Screen::mainScreen().width());
    // Nine gaps surround eight columns. On a 375-point-wide screen a gap is (375 - 264) / 9, about
    // 12.3; the row fills the width exactly when size.width is 33, as 8 * 33 = 264.
    const float gap = (width - 264.0f) / 9.0f;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = 24 * page + 8 * row + column;
            const kit::Rect frame =
                kit::Rect::make(size.width * column + gap * (column + 1), size.height * row + rowGap * row,
                                size.width, size.height);
            if (row == 2 && column == 7) {
                addKey(deleteTag, "faceDelete", frame);
            } else if (index > emojiCount) {
                // Leaves the column loop only. On page 4 this happens at row 2, column 5 (96 + 16
                // + 5 = 117), before column 7 is reached, so that page does not get a second
                // delete key.
                break;
            } else if (page == 4 && row == 2 && column == 4) {
                // Index 116 passes the test above, but its key would be emoji 117, one past the
                // count; the delete key takes that place.
                addKey(deleteTag, "faceDelete", frame);
            } else {
                addKey(index + 1, "emoji_" + std::to_string(index + 1), frame);
            }
        }
    }
}

void FacialView::addKey(int tag, const std::string& image, kit::Rect frame) {
    kit::Button* key =
        kit::SceneBuilder(*this, *this).button(image, frame, "", "selected:", &FacialView::selected);
    key->tag = tag;
    key->backgroundColor = kit::Color::clear();
    key->setBackgroundImageNamed(image);
}

void FacialView::selected(const kit::Control& key) {
    auto listener = delegate.lock();
    if (!listener) {
        return;
    }
    if (key.tag == deleteTag) {
        listener->selectedFacialView(deleteText);
        return;
    }
    const kit::Value& token = dataDic[fileNameOf(key.tag)];
    // An emoji number with no token in the list sends nothing to the delegate.
    if (!token.isNil()) {
        listener->selectedFacialView(token.text());
    }
}
