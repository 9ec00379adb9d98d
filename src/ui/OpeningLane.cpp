/*
 * Checks the context first and the screen second; the short-circuit keeps a stale answer from also
 * being logged as one whose screen is gone.
 */
#include "ui/OpeningLane.h"

#include <string>

#include "kit/foundation/Log.h"

bool OpeningLane::opens(const ReplyContext& context, const kit::ViewController& screen,
                        std::string_view answer) {
    return context.holdsFor(answer) && opens(screen, answer);
}

bool OpeningLane::opens(const kit::ViewController& screen, std::string_view answer) {
    if (screen.isAppeared()) {
        return true;
    }
    kit::Log::line("the answer to " + std::string(answer) +
                   " opens nothing: the screen that asked is no longer shown");
    return false;
}
