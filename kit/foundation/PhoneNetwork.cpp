/*
 * Decides when a request starts whether its answer goes through, is kept or is refused, and hands
 * that decision to the later calls as a Passage. A kept passage has its serial in caught_ until
 * the answer comes and moves into kept_; if a release took the serial out first, the answer goes
 * straight to the main run loop. One mutex guards this state, and a process number tells the
 * requests of an earlier process from current ones.
 */
#include "kit/foundation/PhoneNetwork.h"

#include <map>
#include <vector>

#include "kit/foundation/RunLoop.h"

namespace kit {

PhoneNetwork& PhoneNetwork::shared() {
    // Never destroyed: workers may still hand it answers while the process exits.
    static auto* network = new PhoneNetwork;
    return *network;
}

bool PhoneNetwork::commanded() const {
    return !online_ || holdingAll_ || !holds_.empty();
}

// Uses up one hold of the kind: after two holds on "page", two pages are kept and the third goes
// through. A count that reaches zero is erased because commanded() takes a non-empty map to mean
// holds are left. The caller has the mutex.
bool PhoneNetwork::keeps(const std::string& kind) {
    if (holdingAll_) {
        return true;
    }
    auto hold = holds_.find(kind);
    if (hold == holds_.end()) {
        return false;
    }
    if (--hold->second == 0) {
        holds_.erase(hold);
    }
    return true;
}

PhoneNetwork::Passage PhoneNetwork::start(const std::function<std::string()>& kind) {
    std::lock_guard lock(mutex_);
    Passage passage;
    passage.process = process_;
    if (!commanded()) {
        return passage;
    }
    // Called with the mutex held, so the function must not call back into this class.
    passage.kind = kind();
    // Being offline comes before the holds, so a refused request uses none up.
    if (!online_) {
        passage.route = Passage::Route::refused;
    } else if (keeps(passage.kind)) {
        passage.route = Passage::Route::kept;
        // Serials start at 1, so the 0 of a passage that is not kept matches nothing in caught_.
        passage.serial = ++nextSerial_;
        caught_.emplace(passage.serial, passage.kind);
    }
    return passage;
}

bool PhoneNetwork::leaves(const Passage& passage) {
    std::lock_guard lock(mutex_);
    if (online_) {
        return true;
    }
    // Its failure is no answer of the network: a hold that caught it keeps nothing.
    caught_.erase(passage.serial);
    return false;
}

void PhoneNetwork::giveUp(const Passage& passage) {
    std::lock_guard lock(mutex_);
    // The hold is given back only while the serial is still caught, so one that a release has
    // ended does not revive. While everything is held, no count is needed.
    if (passage.process == process_ && caught_.erase(passage.serial) > 0 && !holdingAll_) {
        ++holds_[passage.kind];
    }
}

void PhoneNetwork::answer(const Passage& passage, Answer answer) {
    bool ofKilledProcess = false;
    if (passage.route == Passage::Route::kept) {
        std::lock_guard lock(mutex_);
        ofKilledProcess = passage.process != process_;
        // Still caught unless a release came while the answer was on its way.
        if (!ofKilledProcess && caught_.erase(passage.serial) > 0) {
            kept_.emplace_back(passage.kind, std::move(answer));
            return;
        }
    }
    if (ofKilledProcess) {
        // Its process is gone: what the answer holds is let go on the main thread, unrun.
        RunLoop::main().arrive([dropped = std::move(answer)] {});
        return;
    }
    RunLoop::main().arrive(std::move(answer));
}

void PhoneNetwork::hold(const std::string& kind) {
    std::lock_guard lock(mutex_);
    if (kind == everyKind) {
        holdingAll_ = true;
    } else {
        ++holds_[kind];
    }
}

std::size_t PhoneNetwork::release(const std::string& kind) {
    std::vector<Answer> released;
    std::size_t onTheirWay = 0;
    {
        std::lock_guard lock(mutex_);
        const bool every = kind == everyKind;
        if (every) {
            holdingAll_ = false;
            holds_.clear();
        } else {
            holds_.erase(kind);
        }
        // Caught requests without an answer yet count as let go too: 2 kept answers and 1 on its
        // way make 3.
        onTheirWay =
            std::erase_if(caught_, [&](const auto& caught) { return every || caught.second == kind; });
        for (auto entry = kept_.begin(); entry != kept_.end();) {
            if (every || entry->first == kind) {
                released.push_back(std::move(entry->second));
                entry = kept_.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    for (Answer& answer : released) {
        RunLoop::main().arrive(std::move(answer));
    }
    return released.size() + onTheirWay;
}

void PhoneNetwork::setOnline(bool online) {
    std::lock_guard lock(mutex_);
    online_ = online;
}

std::size_t PhoneNetwork::keptCount() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

void PhoneNetwork::dropKept() {
    // Declared outside the locked block, so the answers and whatever they own are destroyed after
    // the mutex is free.
    std::deque<std::pair<std::string, Answer>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(kept_);
        caught_.clear();
        // Kept passages started before this carry the old number, by which answer() knows to drop
        // their answers.
        ++process_;
    }
}

void PhoneNetwork::reset() {
    // Takes the mutex itself, so it has to finish before the lock below.
    dropKept();
    std::lock_guard lock(mutex_);
    online_ = true;
    holdingAll_ = false;
    holds_.clear();
}

}  // namespace kit
