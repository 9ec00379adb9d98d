#include "runs/SportTableViewCell.h"

#include "kit/ui/SceneBuilder.h"

namespace {

constexpr double columnWidth = 93;

kit::Rect columnFrame(int column) {
    return kit::Rect::make(column * columnWidth, 10, columnWidth, 30);
}

}  // namespace

SportTableViewCell::SportTableViewCell() : kit::TableViewCell(Style::Default, nibName) {
    kit::SceneBuilder content(*this, *contentView());
    startDate = content.label("startDate", columnFrame(0));
    startTime = content.label("startTime", columnFrame(1));
    runTime = content.label("runTime", columnFrame(2));
    runDistance = content.label("runDistance", columnFrame(3));
}
