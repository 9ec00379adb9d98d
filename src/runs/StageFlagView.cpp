/*
 * Builds a map annotation view from two layers of the same size, the flag picture and the stage
 * number centred on it.
 */
#include "runs/StageFlagView.h"

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/SceneBuilder.h"

std::shared_ptr<kit::AnnotationView> StageFlagView::make(
    const std::shared_ptr<kit::PointAnnotation>& annotation, const std::string& reuseIdentifier, long stage) {
    auto flag = std::make_shared<kit::AnnotationView>(annotation, reuseIdentifier);
    kit::SceneBuilder scene(*flag, *flag);
    scene.add<kit::ImageView>({}, flag->bounds())->setImageNamed("flag");
    kit::Label* number = scene.label({}, flag->bounds(), std::to_string(stage));
    // The label covers the whole picture, so without a clear background it could hide the flag.
    number->backgroundColor = kit::Color::clear();
    number->textAlignment = kit::TextAlignment::Center;
    number->textColor = kit::Color::rgba(1.0, 165 / 255.0, 0);
    flag->centerOffset = {0, 2.0};
    return flag;
}
