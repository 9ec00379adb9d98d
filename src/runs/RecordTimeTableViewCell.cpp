#include "runs/RecordTimeTableViewCell.h"

namespace {

kit::Label* addLabel(kit::View& content, const char* name, kit::Rect frame) {
    auto label = kit::View::named(name, kit::View::make<kit::Label>(frame));
    content.addSubview(label);
    return label.get();
}

}  // namespace

RecordTimeTableViewCell::RecordTimeTableViewCell()
    : kit::TableViewCell(Style::Default, nibName),
      totalTime(addLabel(*contentView(), "totalTime", kit::Rect::make(20, 10, 150, 30))),
      totalDistance(addLabel(*contentView(), "totalDistance", kit::Rect::make(200, 10, 150, 30))) {}
