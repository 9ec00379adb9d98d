#include "ui/PullDownTableDelegate.h"

void PullDownTableDelegate::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // The table scrolls while it is laid out, before the pull-down exists.
    if (tugLoad) {
        tugLoad->scrollViewDidScroll(scrollView);
    }
}

void PullDownTableDelegate::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (tugLoad) {
        tugLoad->scrollViewDidEndDragging(scrollView);
    }
}
