/*
 * Lays out a run-details row as a grid of three equal columns, with captions in the upper line and
 * values below.
 */
#include "runs/RecordDetailsTableViewCell.h"

#include "kit/ui/SceneBuilder.h"

namespace {

constexpr double columnWidth = 125;

kit::Rect columnFrame(int column, double top) {
    // Column 2 at top 35 gives x = 2 * 125 = 250, right under its caption at top 5.
    return kit::Rect::make(column * columnWidth, top, columnWidth, 30);
}

}  // namespace

RecordDetailsTableViewCell::RecordDetailsTableViewCell() : kit::TableViewCell(Style::Default, nibName) {
    kit::SceneBuilder content(*this, *contentView());
    nameLab1 = content.label("nameLab1", columnFrame(0, 5));
    nameLab2 = content.label("nameLab2", columnFrame(1, 5));
    nameLab3 = content.label("nameLab3", columnFrame(2, 5));
    runDate = content.label("runDate", columnFrame(0, 35));
    startTime = content.label("startTime", columnFrame(1, 35));
    endTime = content.label("endTime", columnFrame(2, 35));
}
