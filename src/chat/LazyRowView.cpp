/*
 * Builds the view on the first call, then drops the builder with its captures.
 */
#include "chat/LazyRowView.h"

const std::shared_ptr<kit::View>& LazyRowView::view() {
    if (!view_) {
        view_ = build_();
        build_ = nullptr;
    }
    return view_;
}
