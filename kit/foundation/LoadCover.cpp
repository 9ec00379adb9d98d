#include "kit/foundation/LoadCover.h"

namespace kit {

std::shared_ptr<LoadCover> LoadCover::make(std::function<void(bool loading)> show) {
    return std::shared_ptr<LoadCover>(new LoadCover(std::move(show)));
}

std::shared_ptr<const void> LoadCover::hold() {
    if (holds_++ == 0) {
        show_(true);
    }
    // The hold keeps the cover it counts on, so an end after its owner went still balances.
    return std::shared_ptr<const void>(this, [cover = shared_from_this()](const void*) { cover->release(); });
}

void LoadCover::release() {
    if (--holds_ == 0) {
        show_(false);
    }
}

}  // namespace kit
