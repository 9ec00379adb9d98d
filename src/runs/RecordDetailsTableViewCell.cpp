#include "runs/RecordDetailsTableViewCell.h"

namespace {

constexpr double columnWidth = 125;

kit::Label* addLabel(kit::View& content, const char* name, int column, double top) {
    auto label = kit::View::named(
        name, kit::View::make<kit::Label>(kit::Rect::make(column * columnWidth, top, columnWidth, 30)));
    content.addSubview(label);
    return label.get();
}

}  // namespace

RecordDetailsTableViewCell::RecordDetailsTableViewCell()
    : kit::TableViewCell(Style::Default, nibName),
      nameLab1(addLabel(*contentView(), "nameLab1", 0, 5)),
      nameLab2(addLabel(*contentView(), "nameLab2", 1, 5)),
      nameLab3(addLabel(*contentView(), "nameLab3", 2, 5)),
      runDate(addLabel(*contentView(), "runDate", 0, 35)),
      startTime(addLabel(*contentView(), "startTime", 1, 35)),
      endTime(addLabel(*contentView(), "endTime", 2, 35)) {}
