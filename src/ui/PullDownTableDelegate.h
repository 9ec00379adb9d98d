#pragma once

#include <memory>

#include "kit/ui/TableViewDelegate.h"
#include "ui/ZQTugPullDownAndUp.h"

// The delegate of a table that reloads on a pull down: its table's scrolls reach the pull-down,
// and no screen can override them and forget to pass them on.
class PullDownTableDelegate : public kit::TableViewDelegate {
  public:
    void scrollViewDidScroll(kit::ScrollView& scrollView) final;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) final;

    // The screen's pull-down, set once its table is laid out; a list that comes whole asks for
    // it again on each pull.
    std::shared_ptr<ZQTugPullDownAndUp> tugLoad;
};
