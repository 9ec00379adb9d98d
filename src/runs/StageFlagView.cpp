#include "runs/StageFlagView.h"

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

std::shared_ptr<kit::AnnotationView> StageFlagView::make(
    const std::shared_ptr<kit::PointAnnotation>& annotation, const std::string& reuseIdentifier, long stage) {
    auto flag = std::make_shared<kit::AnnotationView>(annotation, reuseIdentifier);
    auto image = kit::View::make<kit::ImageView>(flag->bounds());
    image->setImageNamed("flag");
    flag->addSubview(image);
    auto number = kit::View::make<kit::Label>(flag->bounds());
    number->backgroundColor = kit::Color::clear();
    number->textAlignment = kit::TextAlignment::Center;
    number->textColor = kit::Color::rgba(1.0, 165 / 255.0, 0);
    number->setText(std::to_string(stage));
    flag->addSubview(number);
    flag->centerOffset = {0, 2.0};
    return flag;
}
