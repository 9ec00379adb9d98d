#pragma once

#include <memory>
#include <string>

#include "kit/services/PointAnnotation.h"
#include "kit/ui/View.h"

namespace kit {

// The view the map shows for one annotation; a screen may fill it with subviews (a flag
// picture and a number). centerOffset moves it from the annotation's point, in points.
class AnnotationView : public View {
  public:
    AnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier)
        : View(Rect::make(0, 0, 32, 39)),
          annotation(std::move(annotation)),
          reuseIdentifier(std::move(reuseIdentifier)) {}

    std::string kind() const override { return "annotation"; }
    std::string displayText() const override { return annotation ? annotation->title : ""; }

    std::shared_ptr<PointAnnotation> annotation;
    std::string reuseIdentifier;
    Point centerOffset;
    bool draggable = false;
};

// The map's standard pin.
class PinAnnotationView : public AnnotationView {
  public:
    enum class PinColor { Red = 0, Green = 1, Purple = 2 };

    using AnnotationView::AnnotationView;

    std::string kind() const override { return "pin"; }

    PinColor pinColor = PinColor::Red;
    bool animatesDrop = false;
};

}  // namespace kit
