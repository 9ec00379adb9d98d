#include "runs/SportTableViewCell.h"

#include "kit/ui/SceneBuilder.h"

namespace {

constexpr double diaryColumnWidth = 93;

kit::Rect columnFrame(int column) {
    return kit::Rect::make(column * diaryColumnWidth, 10, diaryColumnWidth, 30);
}

}  // namespace

SportTableViewCell::SportTableViewCell() : kit::TableViewCell(Style::Default, nibName) {
    kit::SceneBuilder content(*this, *contentView());
    startDate = content.label("startDate", columnFrame(0));
    startTime = content.label("startTime", columnFrame(1));
    runTime = content.label("runTime", columnFrame(2));
    runDistance = content.label("runDistance", columnFrame(3));
}
