/*
 * The interface through which a table asks for its content: counts first, then titles, and cells
 * only for rows coming near the viewport.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/IndexPath.h"

namespace kit {

class TableView;
class TableViewCell;

enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    // Usually answered with a dequeued cell; for nullptr the row stays empty.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath indexPath) = 0;
    virtual std::string titleForHeaderInSection(TableView&, int /*section*/) { return ""; }
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
    // Swipe-to-delete is offered only on rows for which this answers true.
    virtual bool canEditRowAtIndexPath(TableView&, IndexPath) { return false; }
    // Has to change the underlying rows and then reload the table, which does neither.
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, IndexPath) {}
};

}  // namespace kit
