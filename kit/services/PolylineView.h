/*
 * Pairs a line with the stroke and fill to draw it in, sharing ownership of the line; by default a
 * black stroke one wide and a clear fill.
 */
#pragma once

#include <memory>

#include "kit/services/Polyline.h"
#include "kit/ui/View.h"

namespace kit {

// How the map draws one polyline.
class PolylineView : public View {
  public:
    explicit PolylineView(std::shared_ptr<Polyline> polyline) : polyline(std::move(polyline)) {}

    std::string kind() const override { return "polyline"; }

    std::shared_ptr<Polyline> polyline;
    Color fillColor = Color::clear();
    Color strokeColor = Color::black();
    double lineWidth = 1.0;
};

}  // namespace kit
