#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

namespace kit {

// What the application's process holds in memory beyond its window and run loop: its singletons
// and function statics. The system kills a process without a word, so forget() drops it all and
// each piece is made afresh on its next use; what the process wrote to files stays. A piece
// enrols itself by being a ProcessLocal. Main thread only.
class ProcessMemory {
  public:
    // Every piece goes, the last enrolled first.
    static void forget();

  private:
    template <class T>
    friend class ProcessLocal;
    static std::size_t enrol(std::function<void()> drop);
    static void leave(std::size_t id);
};

// One piece of process memory: made by `make` on first use, dropped when the process is killed.
template <class T>
class ProcessLocal {
  public:
    explicit ProcessLocal(std::function<T()> make = [] { return T(); })
        : make_(std::move(make)), id_(ProcessMemory::enrol([this] { drop(); })) {}
    ~ProcessLocal() { ProcessMemory::leave(id_); }
    ProcessLocal(const ProcessLocal&) = delete;
    ProcessLocal& operator=(const ProcessLocal&) = delete;

    T& operator*() {
        if (!value_) {
            value_.emplace(make_());
        }
        return *value_;
    }
    T* operator->() { return &**this; }

  private:
    // Taken out first: what the piece's end calls finds it gone, not half destroyed.
    void drop() {
        std::optional<T> gone;
        gone.swap(value_);
    }

    std::function<T()> make_;
    std::optional<T> value_;
    std::size_t id_;
};

}  // namespace kit
