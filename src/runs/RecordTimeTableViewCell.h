#pragma once

#include <memory>

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// The run-details row with the run's duration and distance.
class RecordTimeTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "RecordTimeTableViewCell";

    RecordTimeTableViewCell();

    kit::Label* totalTime = nullptr;
    kit::Label* totalDistance = nullptr;
};
