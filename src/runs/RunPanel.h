#pragma once

#include <memory>
#include <string>

#include "kit/services/StopwatchLabel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

// The run screen's figures panel: speed, distance and calories in two colours, the fold that
// trades the panel for a small strip, and the warning strip. Its bottom offsets are the layout
// constraints that place the map, the fold arrow and the panel: each the distance from the
// screen's bottom edge to the view's bottom edge.
class RunPanel : public std::enable_shared_from_this<RunPanel> {
  public:
    struct Views {
        kit::View* mapView = nullptr;
        kit::View* pointButton = nullptr;
        kit::View* timePanelView = nullptr;
        kit::Label* lbSpeed = nullptr;
        kit::Label* lbDistance = nullptr;
        kit::Label* lbCalore = nullptr;
        kit::Label* smallDistanceLab = nullptr;
        kit::StopwatchLabel* upSmallLab = nullptr;
        kit::ImageView* pointImg = nullptr;
        kit::ImageView* imgVWarning = nullptr;
    };

    static std::shared_ptr<RunPanel> make(const Views& views);
    // A run clock counting up from zero, in the clocks' colour and font, added to the parent.
    static kit::StopwatchLabel* addClock(kit::View& parent, const std::string& name, kit::Rect frame,
                                         double fontSize);
    // How far above the screen's bottom the open panel reaches: its height, so the map meets it.
    static double unfoldedBottomWidth();

    void updatePanel(double sumDistance, double sumTime);
    // Folds an open panel, opens a folded one.
    void doPointBtn();
    // The constraints take the offsets of the panel's state.
    void updateViewConstraints();

    // A bad position shows only while the panel is open; no network shows either way.
    void showGpsWarning();
    void showNetworkWarning();
    void hideWarning();

    bool isPoint = false;
    double bottomWidth = 0;
    double timeWidth = 0;
    // Bottom offsets of the map, the fold arrow and the figures panel.
    double mapBottomWidth = 0;
    double pointBottomWidth = 0;
    double timeBottomWidth = 0;

  private:
    explicit RunPanel(const Views& views);

    void foldPanel();
    void unfoldPanel();
    void layOut();
    static void showFigure(kit::Label& label, const std::string& value, const std::string& unit);

    Views views_;
};
