/*
 * Keeps a drop function for each enrolled piece under its id and runs them, newest first, when the
 * process memory is to be forgotten. It does no locking of its own.
 */
#include "kit/foundation/ProcessMemory.h"

#include <iterator>
#include <map>

namespace kit {

namespace {

std::map<std::size_t, std::function<void()>>& pieces() {
    static std::map<std::size_t, std::function<void()>> enrolled;
    return enrolled;
}

}  // namespace

std::size_t ProcessMemory::enrol(std::function<void()> drop) {
    static std::size_t last = 0;
    // Ids start at 1 and grow, which makes the map's order the order of enrolment.
    pieces().emplace(++last, std::move(drop));
    return last;
}

void ProcessMemory::leave(std::size_t id) {
    pieces().erase(id);
}

void ProcessMemory::forget() {
    // A copy: dropping one piece may enrol or use another.
    const auto enrolled = pieces();
    // A piece enrolled during this walk is not in the copy, so it is not dropped by it.
    for (auto piece = enrolled.rbegin(); piece != enrolled.rend(); ++piece) {
        piece->second();
    }
}

}  // namespace kit
