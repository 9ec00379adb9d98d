/*
 * Lays out the duration on the left and the distance on the right, in one line of the row.
 */
#include "runs/RecordTimeTableViewCell.h"

#include "kit/ui/SceneBuilder.h"

RecordTimeTableViewCell::RecordTimeTableViewCell() : kit::TableViewCell(Style::Default, nibName) {
    kit::SceneBuilder content(*this, *contentView());
    totalTime = content.label("totalTime", kit::Rect::make(20, 10, 150, 30));
    totalDistance = content.label("totalDistance", kit::Rect::make(200, 10, 150, 30));
}
