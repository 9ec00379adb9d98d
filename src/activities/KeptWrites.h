#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "net/InFlightRequests.h"

// The writes of one kind under way (paid orders, free sign-ups). The server has acted once it
// answers, so a write is kept until it ends, whoever started it: its answer still counts after
// its screen left. Logout ends every write of the user with the user's requests
// (InFlightRequests); a relaunch, which makes a new key window, and a kill keep none. Main thread
// only.
template <class Write>
class KeptWrites {
  public:
    static void keep(const std::shared_ptr<Write>& write) {
        std::weak_ptr<Write> weak = write;
        const InFlightRequests::Ticket ticket = InFlightRequests::add([weak] {
            if (auto ended = weak.lock()) {
                end(*ended);
            }
        });
        launch().writes.push_back({write, ticket});
    }

    // The write is over: answered, failed, or ended at logout. It goes once nothing else holds it.
    static void end(const Write& write) {
        std::vector<Kept>& writes = launch().writes;
        auto found = std::find_if(writes.begin(), writes.end(),
                                  [&](const Kept& kept) { return kept.write.get() == &write; });
        if (found == writes.end()) {
            return;
        }
        InFlightRequests::remove(found->ticket);
        // Released after the list is whole again: the write's own destructor may look at it.
        std::shared_ptr<Write> ending = std::move(found->write);
        writes.erase(found);
    }

    // Each write kept now; those the call ends or starts meanwhile are no matter.
    static void forEach(const std::function<void(Write&)>& call) {
        std::vector<std::shared_ptr<Write>> now;
        for (const Kept& kept : launch().writes) {
            now.push_back(kept.write);
        }
        for (const auto& write : now) {
            call(*write);
        }
    }

    static std::shared_ptr<Write> find(const std::function<bool(const Write&)>& match) {
        for (const Kept& kept : launch().writes) {
            if (match(*kept.write)) {
                return kept.write;
            }
        }
        return nullptr;
    }

  private:
    struct Kept {
        std::shared_ptr<Write> write;
        InFlightRequests::Ticket ticket;
    };
    struct Launch {
        std::weak_ptr<kit::Window> window;
        std::vector<Kept> writes;
    };

    static Launch& launch() {
        // A kill forgets the writes with the rest of the process.
        static kit::ProcessLocal<Launch> memory;
        Launch& current = *memory;
        const auto& window = kit::Application::shared().keyWindow();
        if (current.window.lock() != window) {
            current.window = window;
            // Released once the list is empty: a write's destructor may look at it.
            const std::vector<Kept> earlier = std::exchange(current.writes, {});
            for (const Kept& kept : earlier) {
                InFlightRequests::remove(kept.ticket);
            }
        }
        return current;
    }
};
