#pragma once

#include <memory>
#include <string>

#include "kit/services/AnnotationView.h"
#include "kit/services/PointAnnotation.h"

// The flag of a whole-kilometre stage on a run's map, showing the stage's number; the run screen
// and the run details draw the same flag.
class StageFlagView {
  public:
    static std::shared_ptr<kit::AnnotationView> make(const std::shared_ptr<kit::PointAnnotation>& annotation,
                                                     const std::string& reuseIdentifier, long stage);
};
