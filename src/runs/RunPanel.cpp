/*
 * Writes the run's figures into their labels and slides the map, the fold arrow and the panel
 * between open and folded. layOut() turns mapBottomWidth, pointBottomWidth and timeBottomWidth
 * into frames. bottomWidth and timeWidth keep the offsets that updateViewConstraints() copies back
 * into those three. Folding and unfolding animate the three offsets and settle isPoint and the
 * arrow's picture when the animation ends.
 */
#include "runs/RunPanel.h"

#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "runs/RunFigures.h"

namespace {

constexpr double foldSeconds = 0.3;

kit::Color rgb(int red, int green, int blue) {
    return kit::Color::rgba(red / 255.0, green / 255.0, blue / 255.0);
}

}  // namespace

// The constructor is private, so a panel lives in a shared_ptr from the start. The animations rely
// on this: weak_from_this() would otherwise give an empty pointer and their completions would do
// nothing.
std::shared_ptr<RunPanel> RunPanel::make(const Views& views) {
    return std::shared_ptr<RunPanel>(new RunPanel(views));
}

kit::StopwatchLabel* RunPanel::addClock(kit::View& parent, const std::string& name, kit::Rect frame,
                                        double fontSize) {
    auto clock = kit::View::named(name, kit::View::make<kit::StopwatchLabel>(frame));
    clock->textColor = rgb(253, 85, 3);
    clock->fontName = "Haettenschweiler";
    clock->fontSize = fontSize;
    clock->textAlignment = kit::TextAlignment::Center;
    parent.addSubview(clock);
    // The returned pointer does not own the clock; it is good only as long as the parent holds the
    // view.
    return clock.get();
}

// A new panel counts as open, but its three layout offsets stay 0 until updateViewConstraints()
// runs.
RunPanel::RunPanel(const Views& views) : bottomWidth(unfoldedBottomWidth()), views_(views) {}

void RunPanel::updatePanel(double sumDistance, double sumTime) {
    RunFigures figures = RunFigures::of(sumDistance, sumTime);
    showFigure(*views_.lbSpeed, figures.speed, " KM/h");
    showFigure(*views_.lbDistance, figures.distance, " Km");
    showFigure(*views_.smallDistanceLab, figures.distance, " Km");
    showFigure(*views_.lbCalore, figures.calories, " Ka");
}

void RunPanel::showFigure(kit::Label& label, const std::string& value, const std::string& unit) {
    const std::size_t valueLength = kit::Utf16::length(value);
    // Each range is a start and a length in UTF-16 units: "5.00" with " Km" gives {0, 4} for the
    // value and {4, 3} for the unit.
    label.setAttributedText(value + unit, {{{0, valueLength}, rgb(75, 76, 77)},
                                           {{valueLength, kit::Utf16::length(unit)}, rgb(3, 150, 255)}});
}

void RunPanel::doPointBtn() {
    if (isPoint) {
        unfoldPanel();
    } else {
        foldPanel();
    }
}

void RunPanel::updateViewConstraints() {
    mapBottomWidth = bottomWidth;
    pointBottomWidth = bottomWidth;
    timeBottomWidth = timeWidth;
    layOut();
}

// Folded, the map reaches down to the small strip and the panel lies below it, out of view.
void RunPanel::layOut() {
    const double screenBottom = kit::Screen::mainScreen().height();
    kit::View& map = *views_.mapView;
    // The map's top edge stays and only its height changes. With a screen height of 667, an offset
    // of 317 and a top at 64, the height becomes 286.
    map.setFrame(kit::Rect::make(map.frame().minX(), map.frame().minY(), map.frame().width(),
                                 screenBottom - mapBottomWidth - map.frame().minY()));
    const double arrowBottom = screenBottom - pointBottomWidth;
    for (kit::View* arrow : {static_cast<kit::View*>(views_.pointImg), views_.pointButton}) {
        // Views are placed by their centre, so half the height is taken off to bring the bottom
        // edge onto the offset.
        arrow->setCenter({arrow->center().x, arrowBottom - arrow->frame().height() / 2});
    }
    kit::View& panel = *views_.timePanelView;
    panel.setCenter({panel.center().x, screenBottom - timeBottomWidth - panel.frame().height() / 2});
}

void RunPanel::foldPanel() {
    // At a layout scale of 1 this is 88. A panel 317 high then gets a bottom offset of -229, which
    // puts its top edge level with the map's bottom edge.
    const double folded = kit::Screen::mainScreen().layoutScale() * 50 + 38;
    std::weak_ptr<RunPanel> weak = weak_from_this();
    kit::View::animate(
        foldSeconds,
        [this, folded] {
            mapBottomWidth = folded;
            pointBottomWidth = folded;
            timeBottomWidth = folded - views_.timePanelView->frame().height();
            layOut();
        },
        [weak, folded](bool) {
            // The panel may be gone by the time the animation ends, so the completion holds only a
            // weak pointer.
            auto panel = weak.lock();
            if (!panel) {
                return;
            }
            panel->bottomWidth = folded;
            panel->timeWidth = panel->timeBottomWidth;
            panel->views_.upSmallLab->hidden = false;
            panel->views_.smallDistanceLab->hidden = false;
            panel->isPoint = true;
            panel->views_.imgVWarning->hidden = true;
            panel->views_.pointImg->setImageNamed("point_up");
        });
}

void RunPanel::unfoldPanel() {
    // The strip's labels go before the panel moves up and come back only after a fold has ended,
    // so they do not show over the moving panel.
    views_.upSmallLab->hidden = true;
    views_.smallDistanceLab->hidden = true;
    std::weak_ptr<RunPanel> weak = weak_from_this();
    kit::View::animate(
        foldSeconds,
        [this] {
            bottomWidth = unfoldedBottomWidth();
            // Zero rests the panel's bottom edge on the screen's.
            timeBottomWidth = 0;
            pointBottomWidth = bottomWidth;
            mapBottomWidth = bottomWidth;
            layOut();
        },
        [weak](bool) {
            auto panel = weak.lock();
            if (!panel) {
                return;
            }
            panel->timeWidth = 0;
            panel->views_.pointImg->setImageNamed("point_down");
            panel->isPoint = false;
        });
}

double RunPanel::unfoldedBottomWidth() {
    const double width = kit::Screen::mainScreen().width();
    double unfolded = kit::Screen::mainScreen().layoutScale() * 317;
    // The comparisons are exact: a width of 375 keeps the scaled 317, 320 takes 10 off, and any
    // other width, smaller or larger, adds 10.
    if (width == 320) {
        unfolded -= 10;
    } else if (width != 375) {
        unfolded += 10;
    }
    return unfolded;
}

void RunPanel::showGpsWarning() {
    views_.imgVWarning->setImageNamed("warning");
    if (!isPoint) {
        views_.imgVWarning->hidden = false;
    }
}

void RunPanel::showNetworkWarning() {
    views_.imgVWarning->setImageNamed("warning2");
    views_.imgVWarning->hidden = false;
}

void RunPanel::hideWarning() {
    views_.imgVWarning->hidden = true;
}
