/*
 * Connects the run screens to the storyboard and the nib registry by identifier. Both screens are
 * registered first, then the push segues between them and from the home and mine screens, then a
 * factory for each reusable view. It has to run before any of these segues or nibs is used by
 * name.
 */
#include "runs/RunDetailScreens.h"

#include <memory>

#include "kit/ui/Nib.h"
#include "runs/RecordBottomScrollView.h"
#include "runs/RecordDetailsTableViewCell.h"
#include "runs/RecordDetailsViewController.h"
#include "runs/RecordTimeTableViewCell.h"
#include "runs/SportRecordViewController.h"
#include "runs/SportTableViewCell.h"

namespace {

template <class Cell>
void registerCellNib() {
    // What is registered is a factory, not a cell, so each call of it yields a new cell of its
    // own.
    kit::Nib::registerNib(Cell::nibName, [] { return std::make_shared<Cell>(); });
}

}  // namespace

void registerRunDetailScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    storyboard.registerScreen<RecordDetailsViewController>();
    storyboard.registerScreen<SportRecordViewController>();
    storyboard.registerSegue("HomePageViewController", "HomePagePushRecordDetails",
                             RecordDetailsViewController::storyboardIdentifier, Kind::Push);
    storyboard.registerSegue("MineViewController", "goSportJilu",
                             SportRecordViewController::storyboardIdentifier, Kind::Push);
    storyboard.registerSegue(SportRecordViewController::storyboardIdentifier,
                             SportRecordViewController::detailsSegue,
                             RecordDetailsViewController::storyboardIdentifier, Kind::Push);
    registerCellNib<RecordTimeTableViewCell>();
    registerCellNib<RecordDetailsTableViewCell>();
    registerCellNib<SportTableViewCell>();
    // The tab strip brings its own factory function, so it does not go through the template above.
    kit::Nib::registerNib(RecordBottomScrollView::nibName, &RecordBottomScrollView::makeFromNib);
}
