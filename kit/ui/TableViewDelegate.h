/*
 * The optional hooks by which a table's owner sets heights, supplies section views and follows
 * selection. Each has a default, so a delegate overrides only what it needs.
 */
#pragma once

#include <memory>
#include <string>

#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableViewDataSource.h"

namespace kit {

class View;

// The table's delegate is also its scroll delegate. Heights default to the table's own.
class TableViewDelegate : public ScrollViewDelegate {
  public:
    // Asked for every row on each reload, near or not, so it should be cheap.
    virtual double heightForRowAtIndexPath(TableView& table, IndexPath indexPath);
    virtual double heightForHeaderInSection(TableView& table, int section);
    virtual double heightForFooterInSection(TableView& table, int section);
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, int /*section*/) { return nullptr; }
    // Called once the cell has its frame, place and selected state.
    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView&, IndexPath) {}
    // swipeToDelete goes on only for Delete, so this default leaves the decision to
    // canEditRowAtIndexPath.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView&, IndexPath) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath) {
        return "Delete";
    }
};

}  // namespace kit
