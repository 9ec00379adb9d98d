/*
 * Declares the diary row as a table cell with four labels, which its constructor creates in the
 * content view.
 */
#pragma once

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A run of the diary's week list.
class SportTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "SportTableViewCell";

    SportTableViewCell();

    // Raw pointers that own nothing; the constructor sets all four.
    kit::Label* startDate = nullptr;
    kit::Label* startTime = nullptr;
    kit::Label* runTime = nullptr;
    kit::Label* runDistance = nullptr;
};
