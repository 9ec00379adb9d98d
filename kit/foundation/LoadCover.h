#pragma once

#include <functional>
#include <memory>

namespace kit {

// What shows while loads are out: a loading overlay, a spinner, a control closed. Each load takes
// a hold when it starts and lets it go when it ends, whatever ends it (its answer, a failure, its
// time-out, a cancel, its owner gone), so the cover comes down with the last load out and no
// ending can forget it. Main thread only.
class LoadCover : public std::enable_shared_from_this<LoadCover> {
  public:
    // `show(true)` when the first hold is taken, `show(false)` when the last one ends.
    static std::shared_ptr<LoadCover> make(std::function<void(bool loading)> show);

    // A hold for a load starting now: the cover stays up while it lives.
    std::shared_ptr<const void> hold();
    bool loading() const { return holds_ > 0; }

  private:
    explicit LoadCover(std::function<void(bool)> show) : show_(std::move(show)) {}
    void release();

    std::function<void(bool)> show_;
    int holds_ = 0;
};

}  // namespace kit
