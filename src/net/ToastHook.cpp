/*
 * Keeps the one presenter that show() passes its texts to; install() swaps it and returns the old
 * one, so a caller can restore it.
 */
#include "net/ToastHook.h"

#include "kit/foundation/ProcessMemory.h"

namespace {
ToastHook::Presenter& presenter() {
    static kit::ProcessLocal<ToastHook::Presenter> installed;
    return *installed;
}
}  // namespace

ToastHook::Presenter ToastHook::install(Presenter next) {
    Presenter previous = std::move(presenter());
    presenter() = std::move(next);
    return previous;
}

void ToastHook::show(const std::string& text) {
    if (presenter()) {
        presenter()(text);
    }
}
