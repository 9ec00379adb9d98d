#include "runs/SportTableViewCell.h"

namespace {

constexpr double columnWidth = 93;

kit::Label* addLabel(kit::View& content, const char* name, int column) {
    auto label = kit::View::named(
        name, kit::View::make<kit::Label>(kit::Rect::make(column * columnWidth, 10, columnWidth, 30)));
    content.addSubview(label);
    return label.get();
}

}  // namespace

SportTableViewCell::SportTableViewCell()
    : kit::TableViewCell(Style::Default, nibName),
      startDate(addLabel(*contentView(), "startDate", 0)),
      startTime(addLabel(*contentView(), "startTime", 1)),
      runTime(addLabel(*contentView(), "runTime", 2)),
      runDistance(addLabel(*contentView(), "runDistance", 3)) {}
