#pragma once

#include <memory>
#include <string>

#include "kit/ui/View.h"
#include "ui/DialogView.h"

// The shared message dialog as the activity screens show it: a title and a text in the
// screen's view, OK running only the action given here (none: OK just closes), never one that
// an earlier user of the dialog left behind.
class ActivityMessage {
  public:
    static void show(const std::shared_ptr<kit::View>& view, const std::string& title,
                     const std::string& text, DialogView::Block okAction = nullptr);
    // The same over whatever screen is in front: for an answer that may come while another
    // screen covers the one that asked.
    static void showInFront(const std::string& title, const std::string& text,
                            DialogView::Block okAction = nullptr);
};
