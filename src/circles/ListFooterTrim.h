#pragma once

#include <memory>

#include "kit/ui/IndexPath.h"
#include "kit/ui/TableView.h"
#include "ui/ZQTugPullDownAndUp.h"

// Lists without load-more: the load-more footer of their pull-to-refresh is taken off the table
// whenever the last visible row is displayed.
class ListFooterTrim {
  public:
    static void willDisplayCell(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath,
                                const std::shared_ptr<ZQTugPullDownAndUp>& tug);
};
