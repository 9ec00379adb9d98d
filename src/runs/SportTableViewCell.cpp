/*
 * Lays out a diary row as four equal text columns side by side: start date, start time, run time
 * and distance.
 */
#include "runs/SportTableViewCell.h"

#include "kit/ui/SceneBuilder.h"

namespace {

constexpr double diaryColumnWidth = 93;
// A date in full, "2016-05-02", fits a quarter of the row at this size.
constexpr double diaryFontSize = 15;

// Column 2 starts at 2 * 93 = 186, and the fourth column ends at 4 * 93 = 372, so a wider column
// needs a wider row.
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
    for (kit::Label* column : {startDate, startTime, runTime, runDistance}) {
        column->fontSize = diaryFontSize;
    }
}
