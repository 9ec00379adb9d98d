#pragma once

#include <functional>

namespace kit {

// A reload of a list view. The code it calls (a data source, a field in a cell ending its editing
// as the cell is taken away) may ask for another reload: that one does not run inside the pass,
// where it would lay out rows under the pass's feet, but once more right after it.
class ReloadPass {
  public:
    void run(const std::function<void()>& pass);

  private:
    bool running_ = false;
    bool again_ = false;
};

}  // namespace kit
