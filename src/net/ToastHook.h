#pragma once

#include <functional>
#include <string>

// Where the request layer shows its toasts. The widget layer installs its toast at start-up;
// the request layer cannot depend on the widgets.
class ToastHook {
  public:
    using Presenter = std::function<void(const std::string& text)>;

    // Returns the previous presenter.
    static Presenter install(Presenter presenter);
    // Does nothing until a presenter is installed.
    static void show(const std::string& text);
};
