#pragma once

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A run-details row of three figures, each under its caption.
class RecordDetailsTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "RecordDetailsTableViewCell";

    RecordDetailsTableViewCell();

    kit::Label* nameLab1 = nullptr;
    kit::Label* nameLab2 = nullptr;
    kit::Label* nameLab3 = nullptr;
    kit::Label* runDate = nullptr;
    kit::Label* startTime = nullptr;
    kit::Label* endTime = nullptr;
};
