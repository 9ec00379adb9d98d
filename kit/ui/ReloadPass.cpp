/*
 * Repeats a pass until it ends without a nested request, folding several such requests into one
 * repeat.
 */
#include "kit/ui/ReloadPass.h"

namespace kit {

void ReloadPass::run(const std::function<void()>& pass) {
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    // Clears running_ even when the pass throws, so later reloads still run.
    struct Ended {
        bool& running;
        ~Ended() { running = false; }
    } ended{running_};
    do {
        again_ = false;
        pass();
    } while (again_);
}

}  // namespace kit
