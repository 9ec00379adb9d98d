/*
 * Falls back to the table's own heights, read at each call, so a changed property counts from the
 * next reload.
 */
#include "kit/ui/TableViewDelegate.h"

#include "kit/ui/TableView.h"

namespace kit {

double TableViewDelegate::heightForRowAtIndexPath(TableView& table, IndexPath) {
    return table.rowHeight;
}
double TableViewDelegate::heightForHeaderInSection(TableView& table, int) {
    return table.sectionHeaderHeight;
}
double TableViewDelegate::heightForFooterInSection(TableView& table, int) {
    return table.sectionFooterHeight;
}

}  // namespace kit
