#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/UiDriver.h"
#include "kit/ui/Window.h"
#include "tests/support/Device.h"
#include "ui/DialogView.h"
#include "ui/ZQShowMessage.h"

using Fields = std::vector<std::pair<std::string, std::string>>;

// A phone for screen tests, with the readers of what every screen shows: the shared message
// dialog, the toasts and the controls of a table's rows. Each subsystem's fixture launches it
// and opens its own screens.
class PhoneFixture : public ::testing::Test {
  public:
    static std::string reply(const std::string& elements) { return "<rs>" + elements + "</rs>"; }

  protected:
    static kit::Window& window() { return *kit::Application::shared().keyWindow(); }
    kit::UiDriver& ui() { return device.ui(); }
    FakeServer& server() { return device.server(); }
    bool waitFor(const std::function<bool()>& condition) { return device.waitFor(condition); }
    // Every answer to come taken, for replies that should change nothing.
    static void settle() { Device::settle(); }

    // The shared message dialog while it stands in a view of the window.
    static bool dialogShown() {
        auto dialog = DialogView::defaultView();
        return dialog->isShown() && dialog->isDescendantOf(window());
    }
    static std::pair<std::string, std::string> dialogTexts() {
        auto dialog = DialogView::defaultView();
        return {dialog->lbTitle->text(), dialog->lbText->text()};
    }
    bool waitForDialog() { return waitFor(dialogShown); }

    static bool toastShown(const std::string& text) {
        auto texts = ZQShowMessage::toastTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool waitForToast(const std::string& text) {
        return waitFor([&] { return toastShown(text); });
    }
    // Whether a line logged so far holds that text.
    bool logged(const std::string& part) const { return device.log().holds(part); }

    // A control of one row of a table; nullptr when the row or the control is missing.
    template <class Control = kit::Label>
    static Control* inRow(kit::TableView& table, int section, int row, const std::string& name) {
        auto cell = table.cellForRowAtIndexPath(kit::IndexPath::forRow(row, section));
        return cell ? dynamic_cast<Control*>(cell->findByIdentifier(name)) : nullptr;
    }

    Device device;
};
